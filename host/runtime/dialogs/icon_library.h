#pragma once
// Icons the module loads from its pictures and keeps: each is a handle of its own until the
// module destroys it, and the library frees what is left when the host ends.

#include "host/runtime/dialogs/picture_cache.h"

#include <QImage>

#include <memory>
#include <vector>

namespace gw::dialogs {

inline constexpr int32_t kPictureIconType = 5;

struct Icon {
    int resource = 0; // the picture's resource number: base + index
    int index = 0;
    int32_t type = kUnusableIcon;
    QImage image;
};

class IconLibrary {
  public:
    IconLibrary(PictureCache& pictures, const ResourceProvider& resources)
        : pictures_(pictures), resources_(resources) {}

    // Always gives an icon; a missing picture or an injected fault gives type kUnusableIcon.
    Icon* load(PluginRef plugin, int base, int index);
    void destroy(Icon* icon);

  private:
    PictureCache& pictures_;
    const ResourceProvider& resources_;
    std::vector<std::unique_ptr<Icon>> icons_;
};

} // namespace gw::dialogs
