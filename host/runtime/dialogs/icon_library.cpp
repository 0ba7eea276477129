/*
 * Makes icons from cached pictures and owns them through unique pointers, so the raw pointers it
 * gives out stay valid while the vector grows.
 */
#include "host/runtime/dialogs/icon_library.h"

namespace gw::dialogs {

Icon* IconLibrary::load(PluginRef plugin, int base, int index) {
    auto icon = std::make_unique<Icon>();
    icon->resource = base + index;
    icon->index = index;
    if (!resources_.iconLoadFails(icon->resource)) {
        icon->image = pictures_.picture(plugin, icon->resource);
        if (!icon->image.isNull()) icon->type = kPictureIconType;
    }
    icons_.push_back(std::move(icon));
    return icons_.back().get();
}

void IconLibrary::destroy(Icon* icon) {
    // Compares addresses only, so null or an unknown pointer removes nothing.
    std::erase_if(icons_, [icon](const auto& held) { return held.get() == icon; });
}

} // namespace gw::dialogs
