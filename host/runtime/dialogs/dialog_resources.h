#pragma once
// Where the dialog manager finds what a module brings: its dialog templates, menus and
// pictures. The host answers from the module files it loaded; tests answer from memory.

#include "host/runtime/resources/module_resources.h"
#include "hostapi/types.h"

#include <functional>
#include <vector>

namespace gw::dialogs {

class ResourceProvider {
  public:
    virtual ~ResourceProvider() = default;
    // Each gives nullptr when the plug-in is unknown or has no such resource.
    virtual const resources::DialogTemplate* dialog(PluginRef plugin, int id) const = 0;
    virtual const resources::Menu* menu(PluginRef plugin, int id) const = 0;
    virtual const std::vector<unsigned char>* picture(PluginRef plugin, int id) const = 0;
    // A fault a test asked for: this picture loads as an unusable icon.
    virtual bool iconLoadFails(int resourceId) const = 0;
};

// Answers from the resources of the host's loaded modules.
class ModuleResourceProvider : public ResourceProvider {
  public:
    using ModuleLookup = std::function<const resources::ModuleResources*(PluginRef)>;
    using IconFault = std::function<bool(int resourceId)>;

    ModuleResourceProvider(ModuleLookup lookup, IconFault iconFault)
        : lookup_(std::move(lookup)), iconFault_(std::move(iconFault)) {}

    const resources::DialogTemplate* dialog(PluginRef plugin, int id) const override {
        const auto* module = lookup_(plugin);
        return module ? module->dialog(id) : nullptr;
    }
    const resources::Menu* menu(PluginRef plugin, int id) const override {
        const auto* module = lookup_(plugin);
        return module ? module->menu(id) : nullptr;
    }
    const std::vector<unsigned char>* picture(PluginRef plugin, int id) const override {
        const auto* module = lookup_(plugin);
        return module ? module->picture(id) : nullptr;
    }
    bool iconLoadFails(int resourceId) const override {
        return iconFault_ && iconFault_(resourceId);
    }

  private:
    ModuleLookup lookup_;
    IconFault iconFault_;
};

} // namespace gw::dialogs
