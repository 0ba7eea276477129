#pragma once
// What a fill or a stroke paints with: its flat colour or its gradient, at its opacity.

#include "host/document/appearance.h"

#include <QBrush>
#include <QColor>

namespace gw::rendering {

QColor colorOf(const doc::Color& color, float opacity = 1);

// In artwork points; no brush when nothing would show.
QBrush fillBrush(const doc::PathStyle& style, const doc::Appearance& appearance);
QBrush strokeBrush(const doc::PathStyle& style, const doc::Appearance& appearance);

} // namespace gw::rendering
