/*
 * Settles once, at construction, the origin, y direction and units that later conversions use.
 * Later changes to the active artboard or the preferences need a new object. The free functions
 * map a unit to its length in points and its suffix.
 */
#include "host/readout/ruler_coordinates.h"

#include "host/runtime/host.h"
#include "host/runtime/host_actions.h"
#include "host/runtime/preference_store.h"

namespace gw::readout {

RulerCoordinates::RulerCoordinates(Host& host, const doc::Document* document,
                                   bool artboardCoordinates) {
    units_ = actions::currentRulerUnits(host);
    yDown_ = actions::yAxisDown(host);
    // From here on an early return keeps the origin at 0, 0, with units and direction already set.
    if (!artboardCoordinates || !document) return;
    const auto& artboards = document->artboards();
    const int active = document->activeArtboard();
    if (active < 0 || active >= int(artboards.size())) return;
    const doc::Artboard& board = artboards[std::size_t(active)];
    // The same frame the module's readouts use, so both read the same numbers.
    originX_ = board.bounds.left + board.rulerOrigin.x;
    // The ruler origin counts down from the board's top: top 800 and offset 50 put zero at 750, so
    // with y down, artwork y 700 shows as 50.
    originY_ = board.bounds.top - board.rulerOrigin.y;
}

double RulerCoordinates::pointsPerUnit() const {
    return readout::pointsPerUnit(units_);
}

double pointsPerUnit(doc::RulerUnits units) {
    switch (units) {
    case doc::RulerUnits::Inches:
        return 72;
    case doc::RulerUnits::Centimeters:
        return 72 / 2.54;
    case doc::RulerUnits::Millimeters:
        return 72 / 25.4;
    case doc::RulerUnits::Picas:
        return 12;
    case doc::RulerUnits::Points:
    case doc::RulerUnits::Pixels:
        return 1;
    }
    // Reached only by a value outside the enumerators, which then counts as points.
    return 1;
}

const char* unitSuffix(doc::RulerUnits units) {
    switch (units) {
    case doc::RulerUnits::Inches:
        return "in";
    case doc::RulerUnits::Centimeters:
        return "cm";
    case doc::RulerUnits::Millimeters:
        return "mm";
    case doc::RulerUnits::Picas:
        return "pc";
    case doc::RulerUnits::Points:
        return "pt";
    case doc::RulerUnits::Pixels:
        return "px";
    }
    return "pt";
}

} // namespace gw::readout
