#pragma once
// The Measure panel: area, perimeter, centroid and bounds of the selection, and the gap
// between two selected objects, exact for curves.

#include "host/readout/measure_readout.h"

#include <QWidget>

class QGridLayout;
class QLabel;

namespace gw::ui {

class MeasurePanel : public QWidget {
    Q_OBJECT
  public:
    explicit MeasurePanel(QWidget* parent = nullptr);

    void showReadout(const readout::MeasureReadout& readout);
    const readout::MeasureReadout& readout() const { return readout_; }

  private:
    readout::MeasureReadout readout_;
    QGridLayout* grid_;
    QLabel* nothingSelected_;
};

} // namespace gw::ui
