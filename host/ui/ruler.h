#pragma once
// A ruler along the canvas: ticks and numbers in the document's units, in the coordinates the
// Info panel shows, and a mark where the cursor is.

#include "host/document/view.h"
#include "host/ui/ruler_coordinates.h"

#include <QWidget>

#include <optional>

namespace gw::ui {

class Ruler : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kThickness = 20;

    Ruler(Qt::Orientation orientation, QWidget* parent);

    // What the ruler measures; it keeps no pointer to either.
    void show(const doc::DocumentView& view, const RulerCoordinates& coordinates);
    void clear();
    void setCursorPixel(std::optional<int> pixel);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Scale {
        double zoom = 1;
        double originX = 0; // the view's top-left artwork point
        double originY = 0;
    };

    // The view pixel along the ruler of a value shown on it.
    double pixelOf(double shown) const;

    Qt::Orientation orientation_;
    std::optional<Scale> scale_;
    std::optional<RulerCoordinates> coordinates_;
    int length_ = 0; // the view's extent along the ruler, in pixels
    std::optional<int> cursorPixel_;
};

// The tick step (in units) for which major ticks stand at least `minimumPixels` apart:
// 1, 2 or 5 times a power of ten.
double rulerStep(double pixelsPerUnit, double minimumPixels);

} // namespace gw::ui
