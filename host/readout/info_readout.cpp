/*
 * Turns the numbers behind an info display into text, in the ruler's units and with the host's
 * precision and decimal separator. The numbers come from one of two sources: a tool that has an
 * owner supplies them through the host's stored info values, and otherwise the cursor gives the
 * position and the selection gives the size. The two are not mixed in one readout.
 */
#include "host/readout/info_readout.h"

#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/number_text.h"
#include "host/runtime/preference_store.h"

#include <algorithm>

namespace gw::readout {

namespace {

constexpr int kDefaultPrecision = 3;
constexpr int kAngleDecimals = 2;

// A preference that is missing or not stored as an integer falls back to the default.
int lengthPrecision(Host& host) {
    const PreferenceValue* value = host.preferences().find("", "precision/userWithUnits");
    return value && typeOf(*value) == PreferenceType::Int ? std::get<int32_t>(*value)
                                                          : kDefaultPrecision;
}

struct Format {
    Host& host;
    doc::RulerUnits units;
    int precision;
    char separator;

    QString length(double points) const {
        return QString::fromStdString(lengthText(points, units, precision, separator));
    }
    QString angle(double degrees) const {
        // Zeros are cut only while a separator is present, so a whole number such as 90 keeps its
        // own: 45.50 becomes 45.5.
        QString text = QString::fromStdString(numberText(degrees, kAngleDecimals, separator));
        // 45.00 reads as 45, as the rest of the panel drops zeros it does not need.
        while (text.contains(separator) && text.endsWith('0'))
            text.chop(1);
        // 45.00 has lost its zeros by now and stands as "45.", so the separator goes too.
        if (text.endsWith(separator)) text.chop(1);
        return text + QChar(0x00B0);
    }
};

} // namespace

InfoReadout infoReadout(Host& host, const Tool* tool, const RulerCoordinates& coordinates,
                        std::optional<doc::ArtPoint> cursor,
                        std::optional<doc::ArtRect> selection) {
    const Format format{host, coordinates.units(), lengthPrecision(host),
                        host.settings().decimalSeparator};
    InfoReadout readout;
    // This branch returns even when none of the tool's variables has a value, so cursor and
    // selection do not fill the gaps.
    if (tool && tool->owner) {
        const auto& values = host.objects().infoValues;
        for (int32_t variable : tool->infoVars) {
            const auto found = values.find(variable);
            if (found == values.end()) continue;
            const double value = found->second;
            switch (variable) {
            case kInfoX:
                // Positions are converted to ruler coordinates first; widths, heights and
                // distances are formatted as they are.
                readout.x = format.length(coordinates.shownX(value));
                break;
            case kInfoY:
                readout.y = format.length(coordinates.shownY(value));
                break;
            case kInfoWidth:
                readout.width = format.length(value);
                break;
            case kInfoHeight:
                readout.height = format.length(value);
                break;
            case kInfoDistance:
                readout.distance = format.length(value);
                break;
            case kInfoAngle:
                readout.angle = format.angle(value);
                break;
            default:
                break;
            }
        }
        return readout;
    }
    // Cursor and selection are independent: without one, its two fields stay as InfoReadout
    // initialises them.
    if (cursor) {
        readout.x = format.length(coordinates.shownX(cursor->x));
        readout.y = format.length(coordinates.shownY(cursor->y));
    }
    if (selection) {
        readout.width = format.length(selection->width());
        readout.height = format.length(selection->height());
    }
    return readout;
}

} // namespace gw::readout
