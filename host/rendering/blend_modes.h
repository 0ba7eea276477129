#pragma once
// How art painted apart is blended onto what lies behind it: Qt's composition modes for the
// separable blend modes, our own for the four that work on hue, saturation and luminosity.

#include "host/document/appearance.h"

#include <QImage>
#include <QPainter>

#include <optional>

namespace gw::rendering {

// Nothing for normal and for the modes Qt has no composition mode for.
std::optional<QPainter::CompositionMode> compositionModeOf(doc::BlendMode mode);

// Gives each pixel of `layer` (premultiplied) the colour it shows blended with `mode` over the
// pixel of `backdrop` at the same place, its alpha kept: laid on over the backdrop as normal
// art, at any opacity, it then shows as the blend does.
void blendWithBackdrop(QImage& layer, const QImage& backdrop, doc::BlendMode mode);

} // namespace gw::rendering
