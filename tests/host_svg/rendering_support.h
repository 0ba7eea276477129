#pragma once
// Drawings painted by the host's own artwork painter, to compare with rsvg_render.h's pictures.

#include "host/document/document.h"

#include <QImage>

namespace gw::svg::testing {

// Text needs the font database, which only a running application opens.
void ensureGuiApplication();

// The document's page painted by the host at width × height pixels.
QImage paintPage(const doc::Document& document, int width, int height);

} // namespace gw::svg::testing
