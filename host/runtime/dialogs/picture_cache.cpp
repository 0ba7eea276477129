/*
 * Decodes a picture on its first request and keeps the result by plugin and resource number.
 * Failures are kept too, as null images, so a bad picture is decoded and warned about once.
 */
#include "host/runtime/dialogs/picture_cache.h"

#include <QtDebug>

namespace gw::dialogs {

const QImage& PictureCache::picture(PluginRef plugin, int resourceId) {
    const auto key = std::make_pair(plugin, resourceId);
    auto found = decoded_.find(key);
    if (found != decoded_.end()) return found->second;

    QImage image;
    if (const auto* bytes = resources_.picture(plugin, resourceId)) {
        image.loadFromData(bytes->data(), int(bytes->size()), "PNG");
        if (image.isNull())
            qWarning("picture resource %d is not a readable PNG", resourceId);
        else
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Map nodes do not move, so references handed out earlier survive later insertions.
    return decoded_.emplace(key, std::move(image)).first->second;
}

} // namespace gw::dialogs
