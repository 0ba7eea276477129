#pragma once
// A zeroed plug-in globals block with the settings at their defaults, installed as the
// module's `globals` for the lifetime of the object.

#include "shell/plugin_globals.h"

#include <memory>

namespace gw::test {

class ModuleGlobals {
  public:
    ModuleGlobals() : block_(std::make_unique<PluginGlobals>()) {
        Settings& s = block_->settings;
        s.ring_mode = kRingOnSegments | kRingWithoutSmartGuides;
        s.annot_mode = kAnnotShow | kAnnotAfterMeasure | kAnnotContinuously;
        s.retained_measures = 25;
        s.annot_delay = 10;
        s.annot_fields = kFieldDistance | kFieldAngle;
        s.annot_pos = 2;
        block_->selection_tolerance = 6;
        block_->grab_index = -1;
        block_->alt_label_index = -1;
        block_->label_index = -1;
        globals = block_.get();
    }
    ~ModuleGlobals() { globals = nullptr; }
    ModuleGlobals(const ModuleGlobals&) = delete;
    ModuleGlobals& operator=(const ModuleGlobals&) = delete;

    PluginGlobals& operator*() const { return *block_; }
    PluginGlobals* operator->() const { return block_.get(); }

  private:
    std::unique_ptr<PluginGlobals> block_;
};

} // namespace gw::test
