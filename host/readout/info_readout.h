#pragma once
// What the Info panel shows: for a module's tool the values it fed the host (by Info variable
// number), for the host's own tools the cursor and the selection's size; lengths in the
// document's units, coordinates as the rulers count them.

#include "host/document/document.h"
#include "host/readout/ruler_coordinates.h"

#include <QString>

#include <optional>

namespace gw {
class Host;
struct Tool;
} // namespace gw

namespace gw::readout {

struct InfoReadout {
    QString x, y, width, height, distance, angle; // empty: nothing to show
    bool operator==(const InfoReadout&) const = default;
};

// The host's Info variables the panel knows.
inline constexpr int kInfoX = 15;
inline constexpr int kInfoY = 16;
inline constexpr int kInfoWidth = 2;
inline constexpr int kInfoHeight = 3;
inline constexpr int kInfoDistance = 4;
inline constexpr int kInfoAngle = 5;

// `selection`: the bounds of what is selected, shown as W and H for the host's own tools.
InfoReadout infoReadout(Host& host, const Tool* tool, const RulerCoordinates& coordinates,
                        std::optional<doc::ArtPoint> cursor, std::optional<doc::ArtRect> selection);

} // namespace gw::readout
