#pragma once
// Clipping regions and pictures an appearance asks for, in artwork points.

#include "host/document/art_effects.h"

#include <QPainterPath>
#include <QTransform>

class QPainter;

namespace gw::rendering {

QTransform qtTransformOf(const doc::Matrix& m);

// What a clip lets show; empty when nothing shows.
QPainterPath clipRegion(const doc::Clip& clip);

} // namespace gw::rendering
