#include "host/runtime/suite_guard.h"

#include "host/runtime/log.h"

#include <cstdio>
#include <unordered_set>

namespace gw {

namespace {

// Filled while static objects are made, before any thread runs; read only afterwards.
std::unordered_set<const void*>& guardedSlots() {
    static std::unordered_set<const void*> wrappers;
    return wrappers;
}

} // namespace

bool detail::noteGuardedSlot(const void* slot) noexcept {
    try {
        guardedSlots().insert(slot);
    } catch (...) {
        // Out of memory at start-up: the check that reads this is a test's.
    }
    return true;
}

bool isGuardedSlot(const void* slot) noexcept {
    return guardedSlots().contains(slot);
}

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
