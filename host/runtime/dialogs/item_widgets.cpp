/*
 * Keeps a pair of pictures and draws one of them unscaled from the top-left corner.
 */
#include "host/runtime/dialogs/item_widgets.h"

#include <QPainter>

namespace gw::dialogs {

void PictureView::setPictures(QImage enabled, QImage disabled) {
    enabled_ = std::move(enabled);
    disabled_ = std::move(disabled);
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    // Without a disabled picture, a disabled view shows the enabled one.
    const QImage& picture = isEnabled() || disabled_.isNull() ? enabled_ : disabled_;
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture);
}

} // namespace gw::dialogs
