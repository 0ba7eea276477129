#pragma once
// The module's pictures, each drawn at its exact size on a transparent background.

#include <QColor>
#include <QImage>
#include <QString>

namespace gw::draw {

enum class RingStyle { RedRing, BlueRing, SmallThickRing, CrossHairSquare };

QImage drawToolIcon();                      // 22 x 18 yellow ruler with a plus sign
QImage drawLineSample(const QColor& color); // 16 x 16 diagonal line
QImage drawScaleLabel(const QColor& color); // 13 x 11 "1:"
QImage drawRing(RingStyle style);           // 24 x 24, centred on pixel (12, 12)
QImage drawGrabMarker();                    // 29 x 29 four arrows outwards
// 36 x 36 arrowhead centred on pixel (18, 18), pointing at `degrees` measured
// counter-clockwise from +x with y up, as artwork angles are.
QImage drawArrowhead(double degrees);
QImage drawLogo(bool faded); // 293 x 56 wordmark and gauge mark
QImage drawHelpText();       // 328 x 49 three centred lines

} // namespace gw::draw
