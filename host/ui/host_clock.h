#pragma once
// Real time for the host's timers: every tick tells the host how many sixtieths of a second
// have passed, so modules' timers fire on time, also while a modal dialog runs.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace gw {
class Host;
}

namespace gw::ui {

class HostClock : public QObject {
    Q_OBJECT
  public:
    explicit HostClock(Host& host, QObject* parent = nullptr);

  signals:
    // After the host's timers had their turn (and whenever else a frame is due): time to paint
    // what they asked to redraw.
    void ticked();

  private:
    void tick();

    Host& host_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    qint64 sixtiethsSent_ = 0;
};

} // namespace gw::ui
