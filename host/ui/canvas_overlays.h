#pragma once
// What the canvas draws over the artwork besides the module's annotations: the grid, the
// selection (outlines, anchors, bounds) and the Selection Tool's marquee.

#include "host/document/document.h"

#include <QRect>

class QPainter;

namespace gw::ui {

void paintGrid(QPainter& painter, const doc::Document& document, const doc::DocumentView& view);
void paintSelection(QPainter& painter, const doc::Document& document,
                    const doc::DocumentView& view);
void paintMarquee(QPainter& painter, const QRect& marquee);

} // namespace gw::ui
