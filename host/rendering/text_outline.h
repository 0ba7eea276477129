#pragma once
// Outlines of text frames' glyphs in artwork points, as painting and clipping both need them.

#include "host/document/document.h"

#include <QPainterPath>

namespace gw::rendering {

// In the font the text asks for, else the host's sans font; empty for a size of nothing.
QPainterPath textShape(const doc::Document& document, const doc::Art& frame);

} // namespace gw::rendering
