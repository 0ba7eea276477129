/*
 * Turns a view's origin and zoom into ruler ticks and paints them. Ruler::show stores a scale,
 * made of the value at pixel 0 and its change per pixel, and asks for a repaint. paintEvent then
 * calls ticks(), which passes that scale to rulerTicks to work out positions, heights and labels
 * afresh. rulerTicks first finds a labelled step with room for its text, then the finest
 * subdivision with enough space between ticks. The cursor mark is held apart from the scale, so
 * moving it leaves the scale alone.
 */
#include "host/ui/ruler.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace gw::ui {

namespace {

const QColor kBackground(236, 236, 238);
const QColor kTicks(90, 90, 96);
const QColor kCursorMark(30, 120, 255);
constexpr double kLabelGap = 8;       // free pixels between one label and the next tick
constexpr double kLabelOffset = 3;    // from the tick to the start of its label
constexpr double kMinimumTickGap = 4; // pixels between neighbouring minor ticks
constexpr int kMaxTicks = 4000;       // a guard against a degenerate zoom

bool binary(doc::RulerUnits units, double major) {
    return units == doc::RulerUnits::Inches && major <= 1;
}

// The steps between labelled ticks, smallest first: 1, 2 and 5 times a power of ten, and for
// inches below one inch halves down to eighths.
double firstMajor(double least, doc::RulerUnits units) {
    if (binary(units, least)) {
        // Doubles up from an eighth: a least of 0.2 passes over 0.125 and returns 0.25.
        double step = 1.0 / 8;
        while (step < least)
            step *= 2;
        return step;
    }
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    // For a least of 0.03 the power is 0.01, and 0.05 is the first product large enough. The small
    // allowance lets a least that rounding left just above a step still use that step.
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= least * (1 - 1e-9)) return factor * power;
    return 10 * power;
}

// The leading figure of a step: 0.05 has the power 0.01 and gives 5. The small addition before
// floor keeps a power of ten whose logarithm lands just under a whole number from being read as 10
// times the power below it.
double mantissaOf(double major) {
    const double power = std::pow(10.0, std::floor(std::log10(major) + 1e-9));
    return std::round(major / power);
}

// Climbs the decimal steps: 2 becomes 5, 5 becomes 10 and 10 becomes 20. Inches below one double
// instead, so 0.5 becomes 1, and from there the decimal steps take over.
double nextMajor(double major, doc::RulerUnits units) {
    if (binary(units, major) && major < 1) return major * 2;
    const double mantissa = mantissaOf(major);
    return major / mantissa * (mantissa == 1 ? 2 : mantissa == 2 ? 5 : 10);
}

// Minor ticks per major step, finest first.
std::vector<int> subdivisionsOf(double major, doc::RulerUnits units) {
    if (binary(units, major)) return {16, 8, 4, 2};
    const double mantissa = mantissaOf(major);
    // The counts keep minor steps round: 20 splits into 5s or 10s, 50 into 10s, and 100 into 10s,
    // 20s or 50s.
    if (mantissa == 2) return {4, 2};
    if (mantissa == 5) return {5};
    return {10, 5, 2};
}

// Finds the fewest decimals that write the step within a small tolerance: 0.125 gives 3, because
// 1.25 and 12.5 are not whole but 125 is. The result is at most 6.
int decimalsOf(double step) {
    for (int decimals = 0; decimals < 6; ++decimals)
        if (std::abs(step * std::pow(10.0, decimals) -
                     std::round(step * std::pow(10.0, decimals))) < 1e-6)
            return decimals;
    return 6;
}

QString labelOf(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    // 0.5 and 1, not 0.5 and 1.0: each label as short as its value allows.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    // A tiny negative value can round to -0, which is shown as 0.
    if (text.startsWith('-') && text.toDouble() == 0) text.remove(0, 1);
    return text;
}

} // namespace

std::vector<RulerTick> rulerTicks(double first, double unitsPerPixel, int length,
                                  doc::RulerUnits units, const QFont& font) {
    std::vector<RulerTick> ticks;
    // Written as a negated comparison so that NaN fails it too; a zero scale would make the
    // divisions below infinite.
    if (!(std::abs(unitsPerPixel) > 0) || !std::isfinite(unitsPerPixel) || !std::isfinite(first) ||
        length <= 0)
        return ticks;
    const double last = first + unitsPerPixel * length;
    // When the numbers run backwards last is below first, so the range is sorted and ticks are
    // always counted upwards in value.
    const double low = std::min(first, last), high = std::max(first, last);
    const double pixelsPerUnit = 1 / std::abs(unitsPerPixel);
    const QFontMetricsF metrics(font);

    // The finest step whose widest label still leaves a gap before the next labelled tick.
    double major = firstMajor(std::max(1e-9, 1 / pixelsPerUnit), units);
    int decimals = 0;
    // The text is measured again at each step, since the decimals and end values change with it.
    // The multiples at the two ends are used because their magnitudes are the greatest. At one
    // pixel per unit, a label 20 pixels wide needs 20 + 3 + 8 = 31, so 20 is refused and 50 taken.
    for (int attempt = 0; attempt < 64; ++attempt, major = nextMajor(major, units)) {
        decimals = decimalsOf(major);
        const double widest =
            std::max(metrics.horizontalAdvance(labelOf(std::floor(low / major) * major, decimals)),
                     metrics.horizontalAdvance(labelOf(std::ceil(high / major) * major, decimals)));
        if (major * pixelsPerUnit >= widest + kLabelOffset + kLabelGap) break;
    }
    // Stays 1, which leaves just the labelled ticks, if no subdivision has room. At one pixel per
    // unit a step of 50 splits into 5, with ticks 10 pixels apart.
    int minorCount = 1;
    for (int count : subdivisionsOf(major, units))
        if (major / count * pixelsPerUnit >= kMinimumTickGap) {
            minorCount = count;
            break;
        }
    const double minor = major / minorCount;
    // Starts on a labelled multiple at or before the low end, so that an index divisible by
    // minorCount marks a labelled tick.
    const double from = std::floor(low / major) * major;
    if ((high - from) / minor > kMaxTicks) return ticks;

    for (int i = 0;; ++i) {
        // Computed from the index rather than by repeated adding, so rounding errors do not build
        // up along the ruler.
        const double value = from + i * minor;
        if (value > high + minor * 1e-9) break;
        const double pixel = (value - first) / unitsPerPixel;
        // This skips rather than stops, because ticks off the start come first when the numbers
        // grow along the ruler.
        if (pixel < -0.5) continue;
        RulerTick tick;
        tick.pixel = pixel;
        // With 16 parts, index 0 is labelled, 8 gets the middle height, 4 and 12 the quarter
        // height, and the others the shortest. An odd count such as 5 has no middle tick.
        if (i % minorCount == 0) {
            tick.height = Ruler::kThickness - 2;
            tick.label = labelOf(value, decimals);
        } else if (minorCount % 2 == 0 && i % minorCount == minorCount / 2) {
            tick.height = 8;
        } else if (minorCount % 4 == 0 && i % (minorCount / 4) == 0) {
            tick.height = 6;
        } else {
            tick.height = 4;
        }
        ticks.push_back(tick);
    }
    return ticks;
}

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

QFont Ruler::labelFont() {
    QFont font;
    font.setPixelSize(9);
    return font;
}

void Ruler::show(const doc::DocumentView& view, const readout::RulerCoordinates& coordinates) {
    const double perUnit = coordinates.pointsPerUnit();
    const double zoom = view.zoom();
    Scale scale;
    scale.units = coordinates.units();
    if (orientation_ == Qt::Horizontal) {
        scale.first = coordinates.shownX(view.origin().x) / perUnit;
        // Measured as the difference between the shown values one pixel apart, 1 / zoom in art
        // units, so the sign follows whichever way the coordinates run. At zoom 2 a pixel is 0.5
        // of art.
        scale.unitsPerPixel =
            (coordinates.shownX(view.origin().x + 1 / zoom) - coordinates.shownX(view.origin().x)) /
            perUnit;
        length_ = view.width();
    } else {
        scale.first = coordinates.shownY(view.origin().y) / perUnit;
        // One pixel down the screen is a smaller y in the art, hence the minus.
        scale.unitsPerPixel =
            (coordinates.shownY(view.origin().y - 1 / zoom) - coordinates.shownY(view.origin().y)) /
            perUnit;
        length_ = view.height();
    }
    scale_ = scale;
    update();
}

void Ruler::clear() {
    scale_.reset();
    update();
}

void Ruler::setCursorPixel(std::optional<int> pixel) {
    if (pixel == cursorPixel_) return;
    cursorPixel_ = pixel;
    update();
}

std::vector<RulerTick> Ruler::ticks() const {
    if (!scale_) return {};
    return rulerTicks(scale_->first, scale_->unitsPerPixel, length_, scale_->units, labelFont());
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

    const QFont font = labelFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const RulerTick& tick : ticks()) {
        const double at = tick.pixel;
        if (horizontal) {
            painter.drawLine(QPointF(at, height() - tick.height), QPointF(at, height()));
            if (!tick.label.isEmpty()) painter.drawText(QPointF(at + kLabelOffset, 10), tick.label);
        } else {
            painter.drawLine(QPointF(width() - tick.height, at), QPointF(width(), at));
            if (!tick.label.isEmpty()) {
                // The shift and turn apply to this label alone; without the restore the following
                // ticks would be drawn turned as well.
                painter.save();
                // Read from below, as rulers on the left are; the label runs on from its tick
                // in the direction the numbers grow on screen.
                painter.translate(10, at);
                painter.rotate(-90);
                const double advance = metrics.horizontalAdvance(tick.label);
                const bool growsDown = scale_ && scale_->unitsPerPixel > 0;
                // After the turn, positive x points up the screen. A label that must run downwards
                // therefore starts its full width plus the offset below the tick and ends just
                // short of it.
                painter.drawText(QPointF(growsDown ? -advance - kLabelOffset : kLabelOffset, 0),
                                 tick.label);
                painter.restore();
            }
        }
    }
    // Drawn last so that it lies over the ticks and labels.
    if (cursorPixel_) {
        painter.setPen(kCursorMark);
        if (horizontal)
            painter.drawLine(*cursorPixel_, 0, *cursorPixel_, height());
        else
            painter.drawLine(0, *cursorPixel_, width(), *cursorPixel_);
    }
}

} // namespace gw::ui
