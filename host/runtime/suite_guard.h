#pragma once
// No exception may leave a suite function. The module that called it is plain C on the other
// side of the table: unwinding through it would skip its release of the suites and leave the
// host's message depth wrong. guarded<F> wraps one suite function: whatever it throws is logged
// and becomes an error code (kHostFailureErr), or a zero value for functions that return one.

#include "hostapi/types.h"

#include <exception>
#include <type_traits>

namespace gw {

// What a suite function returns when the host itself failed inside it.
constexpr HostErr kHostFailureErr = FourCharCode('H', 'F', 'A', 'L');

// Logs {"ev": "host-exception", "where": ..., "text": ...} and writes it to stderr; never
// throws.
void reportException(const char* where, const char* what) noexcept;

// Whether a suite slot holds one of the wrappers below: a slot that does not lets exceptions
// through to the module.
bool isGuardedSlot(const void* slot) noexcept;
namespace detail {
bool noteGuardedSlot(const void* slot) noexcept;
}

template <auto F, bool ReturnsCode> struct SuiteGuard;

template <class R, class... A, R (*F)(A...), bool ReturnsCode> struct SuiteGuard<F, ReturnsCode> {
    static R call(A... args) noexcept {
        (void)noted; // instantiates the note along with the wrapper
        try {
            return F(args...);
        } catch (const std::exception& error) {
            reportException("a suite function", error.what());
        } catch (...) {
            reportException("a suite function", "an exception that is not a std::exception");
        }
        if constexpr (std::is_void_v<R>)
            return;
        else if constexpr (ReturnsCode && std::is_same_v<R, HostErr>)
            return kHostFailureErr;
        else
            return R{};
    }
    static inline const bool noted =
        detail::noteGuardedSlot(reinterpret_cast<const void*>(&SuiteGuard::call));
};

// For functions whose result is an error code (or void, or a handle: null on failure).
template <auto F> constexpr auto guarded = &SuiteGuard<F, true>::call;
// For functions whose 32-bit result is a value (a count, a flag, an id): 0 on failure.
template <auto F> constexpr auto guardedValue = &SuiteGuard<F, false>::call;

} // namespace gw
