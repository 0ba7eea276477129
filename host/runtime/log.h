#pragma once
// The observation log: one JSON object per event, field "ev" naming it. The session runner
// installs a sink; without one, records are dropped.

#include <QJsonObject>

#include <functional>

namespace gw {

class ObservationLog {
  public:
    using Sink = std::function<void(const QJsonObject&)>;
    static void setSink(Sink sink);
    static Sink sink(); // the one in place, so a listener can hand records on to it
    static bool enabled();
    static void record(const QJsonObject& record);
};

// A float as a log number: its shortest decimal form, not the float's binary expansion.
double loggable(float value);

} // namespace gw
