#pragma once
// How the host shows artwork coordinates to a person: relative to the page or to the active
// artboard, with Y pointing down when the host's "isRulerIn4thQuad" preference says so (its
// default), in the document's ruler units. The Info panel and the rulers read them alike.

#include "host/document/document.h"

namespace gw {
class Host;
}

namespace gw::readout {

class RulerCoordinates {
  public:
    RulerCoordinates(Host& host, const doc::Document* document, bool artboardCoordinates);

    double shownX(double x) const { return x - originX_; }
    double shownY(double y) const { return yDown_ ? -(y - originY_) : y - originY_; }
    // The artwork coordinate a shown value stands for.
    double artX(double shown) const { return shown + originX_; }
    double artY(double shown) const { return (yDown_ ? -shown : shown) + originY_; }

    doc::RulerUnits units() const { return units_; }
    double pointsPerUnit() const;

  private:
    double originX_ = 0;
    double originY_ = 0;
    bool yDown_ = true;
    doc::RulerUnits units_ = doc::RulerUnits::Points;
};

// One unit's length in points.
double pointsPerUnit(doc::RulerUnits units);
// "mm", "pt", ... as lengths are written.
const char* unitSuffix(doc::RulerUnits units);

} // namespace gw::readout
