#pragma once
// Outlines of text frames' glyphs in artwork points, as painting and clipping both need them.

#include "host/document/document.h"

#include <QPainterPath>

namespace gw::rendering {

// In the font the text asks for, else the host's sans font; empty for a size of nothing.
QPainterPath textShape(const doc::Document& document, const doc::Art& frame);

// From now on the document measures text that names a font by its glyphs. Needs the font
// database: call it once the application object exists.
void measureTextByItsGlyphs();

} // namespace gw::rendering
