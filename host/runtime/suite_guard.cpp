#include "host/runtime/suite_guard.h"

#include "host/runtime/log.h"

#include <cstdio>

namespace gw {

void reportException(const char* where, const char* what) noexcept {
    std::fprintf(stderr, "gaugewren-host: %s failed: %s\n", where, what);
    try {
        ObservationLog::record({{"ev", "host-exception"},
                                {"where", QString::fromUtf8(where)},
                                {"text", QString::fromUtf8(what)}});
    } catch (...) {
        // The log is out of reach; stderr has it.
    }
}

} // namespace gw
