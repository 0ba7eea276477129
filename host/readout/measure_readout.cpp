/*
 * Turns a list of selected objects into a measure result and the label and value lines that
 * present it. The raw measures stay in artwork points; conversion to ruler units, rounding and the
 * decimal separator are applied only as each value becomes text, through one small formatter. The
 * text function merely joins finished lines, so it repeats the displayed values and measures
 * nothing itself.
 */
#include "host/readout/measure_readout.h"

#include "host/runtime/host.h"
#include "host/runtime/number_text.h"
#include "host/runtime/preference_store.h"

namespace gw::readout {

namespace {

constexpr int kDefaultPrecision = 3;

// The same precision as the Info panel's lengths.
int lengthPrecision(Host& host) {
    // A missing preference, or one stored as another type than an integer, falls back to the
    // default precision.
    const PreferenceValue* value = host.preferences().find("", "precision/userWithUnits");
    return value && typeOf(*value) == PreferenceType::Int ? std::get<int32_t>(*value)
                                                          : kDefaultPrecision;
}

// Keeps a reference to the coordinates, so it must not outlive them.
struct Format {
    const RulerCoordinates& coordinates;
    int precision;
    char separator;

    QString length(double points) const {
        return QString::fromStdString(
            lengthText(points, coordinates.units(), precision, separator));
    }
    QString number(double value) const {
        return QString::fromStdString(decimalText(value, precision, separator));
    }
    // Area scales with the square of the unit: in inches, 5184 square points / (72 * 72) gives 1.
    QString area(double squarePoints) const {
        const double perUnit = coordinates.pointsPerUnit();
        return number(squarePoints / (perUnit * perUnit)) + ' ' + unitSuffix(coordinates.units()) +
               QChar(0x00B2);
    }
    // A point as the rulers count it, in units without their notation.
    QString point(Geom::Point p) const {
        // The origin shift happens in points, so it has to come before the division into units.
        const double perUnit = coordinates.pointsPerUnit();
        return number(coordinates.shownX(p.x()) / perUnit) + ", " +
               number(coordinates.shownY(p.y()) / perUnit);
    }
};

} // namespace

MeasureReadout measureReadout(Host& host, const RulerCoordinates& coordinates,
                              const std::vector<doc::Art*>& objects) {
    MeasureReadout readout;
    readout.objectCount = static_cast<int>(objects.size());
    if (objects.empty()) return readout;
    // A vector of mutable pointers does not convert to one of const pointers, hence the copy.
    const std::vector<const doc::Art*> arts(objects.begin(), objects.end());
    readout.total = geometry::measureAll(arts);
    if (objects.size() == 2) readout.gap = geometry::gapBetween(*objects[0], *objects[1]);

    const Format format{coordinates, lengthPrecision(host), host.settings().decimalSeparator};
    const geometry::ArtMeasure& m = readout.total;
    auto& lines = readout.lines;
    lines.append({"Objects", QString::number(readout.objectCount)});
    if (m.hasArea) {
        lines.append({"Area", format.area(m.area)});
        lines.append({"Perimeter", format.length(m.length)});
    } else {
        lines.append({"Length", format.length(m.length)});
    }
    if (m.centroid) lines.append({"Centroid", format.point(*m.centroid)});
    // Takes the edge with the smaller shown y, whatever the ruler direction. With edges at y 40
    // and 100 and origin 0, y down shows -40 and -100 and picks 100; y up picks 40.
    if (m.bounds) {
        // The corner the rulers start from: top-left when y runs down.
        const Geom::Point corner(m.bounds->left(), coordinates.shownY(m.bounds->top()) <
                                                           coordinates.shownY(m.bounds->bottom())
                                                       ? m.bounds->top()
                                                       : m.bounds->bottom());
        lines.append({"Position", format.point(corner)});
        lines.append({"Width", format.length(m.bounds->width())});
        lines.append({"Height", format.length(m.bounds->height())});
    }
    if (readout.gap) {
        lines.append({"Gap", format.length(readout.gap->distance)});
        lines.append({"From", format.point(readout.gap->onFirst)});
        lines.append({"To", format.point(readout.gap->onSecond)});
    }
    return readout;
}

// Each line ends in a newline, the last included; no lines give an empty string.
QString measureText(const MeasureReadout& readout) {
    QString text;
    for (const auto& [label, value] : readout.lines)
        text += label + ": " + value + '\n';
    return text;
}

} // namespace gw::readout
