#pragma once
// The module's PNG pictures, decoded once each.

#include "host/runtime/dialogs/dialog_resources.h"

#include <QImage>

#include <map>
#include <utility>

namespace gw::dialogs {

class PictureCache {
  public:
    explicit PictureCache(const ResourceProvider& resources) : resources_(resources) {}

    // A null image when the module has no such picture or its bytes are not a PNG.
    const QImage& picture(PluginRef plugin, int resourceId);

  private:
    const ResourceProvider& resources_;
    std::map<std::pair<PluginRef, int>, QImage> decoded_;
};

} // namespace gw::dialogs
