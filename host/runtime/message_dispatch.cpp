// Every call into a module goes through Host::send: the message head is filled in, the call is
// logged, and at the end of an outermost call whatever the module left open is reported.
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host_state.h"
#include "host/runtime/ledger.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"
#include "host/runtime/suite_guard.h"

namespace gw {

void Host::reportLeaks(const char* caller, const char* selector) {
    State& state = *state_;
    auto leak = [&](QJsonObject fields) {
        fields.insert("ev", "leak");
        fields.insert("caller", fromModuleText(caller));
        fields.insert("selector", fromModuleText(selector));
        ObservationLog::record(fields);
    };
    for (const auto& [kind, count] : ledger().takeOpen())
        leak({{"kind", QString::fromStdString(kind)}, {"count", count}});

    // Suites a module keeps acquired past its outermost message; each is reported once.
    const auto outstanding = state.suites.outstandingBySuite();
    for (const auto& [name, count] : outstanding) {
        const int before =
            state.suitesLeakedBefore.contains(name) ? state.suitesLeakedBefore[name] : 0;
        if (count > before)
            leak({{"kind", "suite"},
                  {"suite", QString::fromStdString(name)},
                  {"count", count - before}});
    }
    state.suitesLeakedBefore = outstanding;
}

// A module built in C++ may still throw out of its entry point; the host goes on with the
// depth it had and an error for the call.
HostErr Host::callEntry(LoadedModule& module, const char* caller, const char* selector,
                        SPMessageData* message) {
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
    } scope(state_->depth);
    try {
        return module.entry(caller, selector, message);
    } catch (const std::exception& error) {
        reportException("a module's entry point", error.what());
    } catch (...) {
        reportException("a module's entry point", "an exception that is not a std::exception");
    }
    return kHostFailureErr;
}

HostErr Host::send(LoadedModule& module, const char* caller, const char* selector,
                   SPMessageData* message) {
    if (!module.entry) return kBadParameterErr; // unloaded and not loaded again
    message->check = kMessageCheck;
    message->self = module.ref();
    message->globals = module.globals;
    message->basic = core::basicSuite();

    const long long acquiredBefore = state_->suites.acquisitionCount();
    const long long releasedBefore = state_->suites.releaseCount();
    const int depth = state_->depth;
    const HostErr result = callEntry(module, caller, selector, message);
    module.globals = message->globals;

    if (ObservationLog::enabled()) {
        QJsonObject record{{"ev", "message"},
                           {"caller", fromModuleText(caller)},
                           {"selector", fromModuleText(selector)},
                           {"result", result},
                           // suite acquisitions and releases made during the call, nested too
                           {"acquired", state_->suites.acquisitionCount() - acquiredBefore},
                           {"released", state_->suites.releaseCount() - releasedBefore}};
        if (depth > 0) record.insert("depth", depth);
        ObservationLog::record(record);
    }
    if (depth == 0) reportLeaks(caller, selector);
    return result;
}

int Host::messageDepth() const {
    return state_->depth;
}

} // namespace gw
