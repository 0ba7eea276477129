#pragma once
// What the host's Selection Tool and the Edit and Object menus do to a document's selection:
// whole objects, single anchors, rectangles, moving and hiding what is selected.

#include "host/document/document.h"

#include <optional>
#include <vector>

namespace gw::editing {

// The object a click on `art` means: its outermost group below the layer.
doc::Art& objectOf(doc::Art& art);

// An object selected with everything it holds, every anchor of its paths included.
void selectWhole(doc::Document& document, doc::Art& art);
void deselectWhole(doc::Document& document, doc::Art& art);
bool isWhollySelected(const doc::Art& art);

// One anchor of a path on its own: the path counts as selected while any anchor is.
void selectAnchor(doc::Document& document, doc::Art& path, std::size_t index, bool on);
bool isAnchorSelected(const doc::Art& path, std::size_t index);

// Every object that a rectangle (artwork points) touches, or with `anchorsOnly` just the
// anchors inside it. Hidden and locked art is left alone.
void selectInRect(doc::Document& document, const doc::ArtRect& rect, bool anchorsOnly);
void selectAll(doc::Document& document);

// The selected art that no selected group holds: what moving the selection moves.
std::vector<doc::Art*> selectedObjects(const doc::Document& document);
// Whether any art has the selected attribute, answered without a walk: the answer is kept and
// follows the document's changes.
bool anythingSelected(doc::Document& document);
std::optional<doc::ArtRect> selectionBounds(const doc::Document& document);
// Moves the selected objects by (dx, dy) points; false when nothing is selected.
bool moveSelection(doc::Document& document, float dx, float dy);

// Object menu: each sets or clears one attribute and leaves what it changes deselected.
bool lockSelection(doc::Document& document); // false when nothing was selected
bool hideSelection(doc::Document& document); // false when nothing was selected
bool unlockAll(doc::Document& document);     // false when nothing was locked
bool showAll(doc::Document& document);       // false when nothing was hidden

} // namespace gw::editing
