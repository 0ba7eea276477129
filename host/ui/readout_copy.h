#pragma once
// Edit › Copy with a module's tool: the readout a person reads on the canvas, as plain text.

#include "host/document/document.h"

#include <QString>

namespace gw::ui {

// The lines of the latest measurement's readout the annotators draw over the view now, or
// when no measurement is shown, of the last readout drawn (Glidescan's); empty when none is.
QString readoutText(const doc::Document& document, doc::DocumentView& view);

} // namespace gw::ui
