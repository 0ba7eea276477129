#include "host/runtime/log.h"

#include <charconv>

namespace gw {

namespace {
ObservationLog::Sink& installedSink() {
    static ObservationLog::Sink instance;
    return instance;
}
} // namespace

void ObservationLog::setSink(Sink newSink) {
    installedSink() = std::move(newSink);
}

ObservationLog::Sink ObservationLog::sink() {
    return installedSink();
}

bool ObservationLog::enabled() {
    return static_cast<bool>(installedSink());
}

void ObservationLog::record(const QJsonObject& record) {
    if (installedSink()) installedSink()(record);
}

double loggable(float value) {
    // The shortest decimal that reads back as the same float: 12.345f logs as 12.345.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    double result = value;
    if (error == std::errc()) std::from_chars(text, end, result);
    return result;
}

} // namespace gw
