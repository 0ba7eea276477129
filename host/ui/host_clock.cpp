#include "host/ui/host_clock.h"

#include "host/runtime/host.h"

namespace gw::ui {

namespace {
// Often enough for the canvas to follow what timers and notifications ask to redraw.
constexpr int kFrameMilliseconds = 16;
} // namespace

HostClock::HostClock(Host& host, QObject* parent) : QObject(parent), host_(host) {
    elapsed_.start();
    timer_.setInterval(kFrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &HostClock::tick);
    timer_.start();
}

void HostClock::tick() {
    const qint64 sixtieths = elapsed_.elapsed() * 60 / 1000;
    if (sixtieths > sixtiethsSent_ && host_.started() && !host_.hasQuit()) {
        host_.advanceTime(int(sixtieths - sixtiethsSent_));
    }
    sixtiethsSent_ = sixtieths;
    emit ticked();
}

} // namespace gw::ui
