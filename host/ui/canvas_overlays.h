#pragma once
// What the canvas draws over the artwork besides the module's annotations: the grid, the
// selection (outlines, anchors, bounds), the Selection Tool's marquee and the Measure panel's
// gap between two objects.

#include "host/document/document.h"
#include "host/geometry/measure.h"

#include <QRect>

#include <optional>

class QPainter;

namespace gw::ui {

void paintGrid(QPainter& painter, const doc::Document& document, const doc::DocumentView& view);
void paintSelection(QPainter& painter, const doc::Document& document,
                    const doc::DocumentView& view);
void paintMarquee(QPainter& painter, const QRect& marquee);
// A thin line between the gap's two closest points, a dot at each; one dot where they touch.
void paintGapLine(QPainter& painter, const std::optional<geometry::Gap>& gap,
                  const doc::DocumentView& view);

} // namespace gw::ui
