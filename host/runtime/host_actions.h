#pragma once
// What a person's commands change in the host, each followed by the notifications and redraws
// a host sends for it. The window's menus use these; so can anything else that stands in for
// a person.

#include "host/document/document.h"

#include <memory>
#include <span>
#include <string_view>

namespace gw {

class Host;

namespace actions {

// Adds the document as the current one with its first view fitting the page, then
// "Document Opened" and a redraw of that view.
doc::Document& openDocument(Host& host, std::unique_ptr<doc::Document> document);
// Closes it, then "Document Closed".
void closeDocument(Host& host, doc::Document& document);
// After art was changed by the host (moved, locked, hidden, undone): "Document Changed" and a
// redraw of the first view.
void documentChanged(Host& host, doc::Document& document);
// Undoes or redoes the latest step, then as documentChanged; false when there is none. A step
// that brings other ruler units back sends "Ruler Unit Changed" first.
bool undo(Host& host, doc::Document& document);
bool redo(Host& host, doc::Document& document);
// After a view was zoomed, scrolled or resized: "Document View Changed" and a redraw of it.
void viewChanged(Host& host, doc::DocumentView& view);

struct UnitChoice {
    std::string_view name;  // "millimeters", as scripts and menus name it
    std::string_view label; // "Millimeters"
    doc::RulerUnits units;
    int32_t rulerType; // the host's "rulerType" preference for the same units
};
std::span<const UnitChoice> unitChoices();
const UnitChoice* unitChoiceNamed(std::string_view name);

// The current document's ruler units ("Ruler Unit Changed"), or without a document the host's
// units for new ones ("Preference Changed").
void setRulerUnits(Host& host, doc::RulerUnits units);
// The units lengths are shown in now: the current document's, else the host's default.
doc::RulerUnits currentRulerUnits(Host& host);

void setSmartGuides(Host& host, bool on);             // "Preference Changed"
void setDecimalSeparator(Host& host, char separator); // "Preference Changed"
void setRulersShown(Host& host, bool on);             // "After Show/Hide Rulers"
// Every view of the document shows or snaps to the grid; the views are redrawn.
void setGridShown(Host& host, doc::Document& document, bool on);
void setGridSnap(Host& host, doc::Document& document, bool on);
// Between document and artboard coordinates: "Current Coordinate System Changed".
void switchCoordinateSystem(Host& host);

// Whether a person reads y growing downwards: the host's "isRulerIn4thQuad" preference, on
// when it has none. The module reads it at start-up; new and opened documents put their
// artwork origin at the page corner that makes both agree.
bool yAxisDown(Host& host);
doc::PageOrigin pageOrigin(Host& host);

} // namespace actions
} // namespace gw
