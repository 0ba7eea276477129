#pragma once
// Outlines of text frames' glyphs in artwork points, as painting and clipping both need them.

#include "host/document/document.h"

#include <QPainterPath>

namespace gw::rendering {

// One font for every text; empty for a size of nothing.
QPainterPath textShape(const doc::Document& document, const doc::Art& frame);

} // namespace gw::rendering
