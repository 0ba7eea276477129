#include "host/ui/ruler.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace gw::ui {

namespace {

const QColor kBackground(236, 236, 238);
const QColor kTicks(90, 90, 96);
const QColor kCursorMark(30, 120, 255);
constexpr double kMinimumLabelSpacing = 64;
constexpr int kMaxTicks = 4000; // a guard against a degenerate zoom

QString labelOf(double value, double step) {
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    QString text = QString::number(value, 'f', decimals);
    return text == "-0" ? "0" : text;
}

} // namespace

double rulerStep(double pixelsPerUnit, double minimumPixels) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return 1;
    const double least = minimumPixels / pixelsPerUnit;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0})
            if (factor * power >= least) return factor * power;
        power *= 10;
    }
}

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

void Ruler::show(const doc::DocumentView& view, const RulerCoordinates& coordinates) {
    scale_ = Scale{view.zoom(), view.origin().x, view.origin().y};
    coordinates_ = coordinates;
    length_ = orientation_ == Qt::Horizontal ? view.width() : view.height();
    update();
}

void Ruler::clear() {
    scale_.reset();
    coordinates_.reset();
    update();
}

void Ruler::setCursorPixel(std::optional<int> pixel) {
    if (pixel == cursorPixel_) return;
    cursorPixel_ = pixel;
    update();
}

double Ruler::pixelOf(double shown) const {
    if (orientation_ == Qt::Horizontal)
        return (coordinates_->artX(shown) - scale_->originX) * scale_->zoom;
    return (scale_->originY - coordinates_->artY(shown)) * scale_->zoom;
}

void Ruler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(kTicks);
    const bool horizontal = orientation_ == Qt::Horizontal;
    if (horizontal)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());
    if (!scale_ || !coordinates_) return;

    const double pixelsPerUnit = scale_->zoom * coordinates_->pointsPerUnit();
    const double step = rulerStep(pixelsPerUnit, kMinimumLabelSpacing);
    const int minorCount = step * pixelsPerUnit >= 80 ? 10 : 5;
    const double minor = step / minorCount;
    // The shown values at both ends; on a Y-down ruler they run the other way.
    const double a =
        horizontal ? coordinates_->shownX(scale_->originX) : coordinates_->shownY(scale_->originY);
    const double b = horizontal ? coordinates_->shownX(scale_->originX + length_ / scale_->zoom)
                                : coordinates_->shownY(scale_->originY - length_ / scale_->zoom);
    const double from = std::floor(std::min(a, b) / step) * step;
    const double to = std::max(a, b);
    if ((to - from) / minor > kMaxTicks) return;

    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int i = 0; from + i * minor <= to; ++i) {
        const double value = from + i * minor;
        const double at = pixelOf(value);
        const bool major = i % minorCount == 0;
        const bool half = minorCount == 10 && i % 5 == 0;
        const int tick = major ? kThickness - 2 : half ? 8 : 4;
        // A label whose tick is off the ruler would show as a stray fragment.
        const bool labelled = major && at >= 0;
        if (horizontal) {
            painter.drawLine(QPointF(at, height() - tick), QPointF(at, height()));
            if (labelled) painter.drawText(QPointF(at + 3, 10), labelOf(value, step));
        } else {
            painter.drawLine(QPointF(width() - tick, at), QPointF(width(), at));
            if (labelled) {
                painter.save();
                // Read from below, as rulers on the left are.
                const QString label = labelOf(value, step);
                painter.translate(10, at + 3);
                painter.rotate(-90);
                painter.drawText(QPointF(-QFontMetrics(font).horizontalAdvance(label), 0), label);
                painter.restore();
            }
        }
    }
    if (cursorPixel_) {
        painter.setPen(kCursorMark);
        if (horizontal)
            painter.drawLine(*cursorPixel_, 0, *cursorPixel_, height());
        else
            painter.drawLine(0, *cursorPixel_, width(), *cursorPixel_);
    }
}

} // namespace gw::ui
