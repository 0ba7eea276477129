#pragma once
// The art tree of a document as JSON, for the `dump document` log record.

#include "host/document/document.h"

#include <QJsonObject>

namespace gw::session {

// Layers bottom first; art in paint order, back to front, as the drawing's file lists it.
QJsonObject dumpDocument(const doc::Document& document);

} // namespace gw::session
