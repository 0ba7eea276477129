#pragma once
// A ruler along the canvas: ticks and numbers in the document's units, in the coordinates the
// Info panel shows, and a mark where the cursor is.

#include "host/document/view.h"
#include "host/readout/ruler_coordinates.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace gw::ui {

struct RulerTick {
    double pixel = 0; // along the ruler, from the view's left or top edge
    int height = 0;   // in pixels: major ticks are the longest
    QString label;    // empty for ticks without a number
};

// Where a ruler's ticks fall. `first` is the value (in units) shown at pixel 0 and
// `unitsPerPixel` how it changes along the ruler (negative when the numbers run backwards).
// Major ticks are as close as their labels allow without touching (1, 2 or 5 times a power of
// ten, or halves, quarters and eighths of inches); minor ticks subdivide them.
std::vector<RulerTick> rulerTicks(double first, double unitsPerPixel, int length,
                                  doc::RulerUnits units, const QFont& font);

class Ruler : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kThickness = 20;

    Ruler(Qt::Orientation orientation, QWidget* parent);

    // What the ruler measures; it keeps no pointer to either.
    void show(const doc::DocumentView& view, const readout::RulerCoordinates& coordinates);
    void clear();
    void setCursorPixel(std::optional<int> pixel);

    // What is painted now; empty without a document.
    std::vector<RulerTick> ticks() const;
    static QFont labelFont();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Scale {
        double first = 0;         // units shown at pixel 0
        double unitsPerPixel = 1; // change of the shown value per pixel
        doc::RulerUnits units = doc::RulerUnits::Points;
    };

    Qt::Orientation orientation_;
    std::optional<Scale> scale_;
    int length_ = 0; // the view's extent along the ruler, in pixels
    std::optional<int> cursorPixel_;
};

} // namespace gw::ui
