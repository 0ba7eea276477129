#pragma once
// The Info panel: X and Y, W and H, D and the angle, as a designer reads them at a glance.

#include "host/readout/info_readout.h"

#include <QWidget>

class QLabel;

namespace gw::ui {

class InfoPanel : public QWidget {
    Q_OBJECT
  public:
    explicit InfoPanel(QWidget* parent = nullptr);

    void showReadout(const readout::InfoReadout& readout);
    const readout::InfoReadout& readout() const { return readout_; }

  private:
    readout::InfoReadout readout_;
    QLabel* x_;
    QLabel* y_;
    QLabel* width_;
    QLabel* height_;
    QLabel* distance_;
    QLabel* angle_;
};

} // namespace gw::ui
