#pragma once
// What the Measure panel shows for the selection: area, perimeter or length, centroid and
// bounds of the selected objects together, and with exactly two selected the gap between
// them; lengths in the document's units, points as the rulers count them.

#include "host/document/document.h"
#include "host/geometry/measure.h"
#include "host/readout/ruler_coordinates.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace gw {
class Host;
}

namespace gw::readout {

struct MeasureReadout {
    int objectCount = 0;
    geometry::ArtMeasure total;       // artwork points
    std::optional<geometry::Gap> gap; // with exactly two objects selected
    // Label and value, in the order shown; empty when nothing is selected.
    QList<std::pair<QString, QString>> lines;
};

MeasureReadout measureReadout(Host& host, const RulerCoordinates& coordinates,
                              const std::vector<doc::Art*>& objects);

// The lines as text, one "Label: value" a line, as Edit › Copy puts them on the clipboard.
QString measureText(const MeasureReadout& readout);

} // namespace gw::readout
