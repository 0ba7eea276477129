// A tiny module for the host's tests: it announces itself through its own property list, keeps
// a globals block across Unload and Reload, and on "About" runs a modal dialog of its own,
// reporting through alerts what a test needs to see.
#include "hostapi/hostapi.h"

#include <cstdio>

namespace {

struct Globals {
    int startups;
};

// Statics start from zero each time the library is mapped; the globals block does not.
Globals* globals = nullptr;
// Cleared by startup, so finding it true in reload means the library was mapped again since then.
bool mappedFresh = true;

// Returns null when the host refuses the suite. After a success the caller owes one ReleaseSuite
// with the same name and version.
template <class Suite>
const Suite* acquire(SPMessageData* message, const char* name, int32_t version) {
    const void* table = nullptr;
    return message->basic->AcquireSuite(name, version, &table) == kNoErr
               ? static_cast<const Suite*>(table)
               : nullptr;
}

// Without the dialog suite the text is dropped silently, so a missing alert can also mean a
// refused suite.
void alert(SPMessageData* message, const char* text) {
    if (auto* basic = acquire<ADMBasicSuite>(message, kADMBasicSuite, kADMBasicSuiteVersion)) {
        basic->MessageAlert(text);
        message->basic->ReleaseSuite(kADMBasicSuite, kADMBasicSuiteVersion);
    }
}

HostErr startup(SPMessageData* message) {
    auto* blocks = acquire<SPBlocksSuite>(message, kSPBlocksSuite, kSPBlocksSuiteVersion);
    if (!blocks) return kSuiteNotFoundErr;
    void* block = nullptr;
    const HostErr error = blocks->AllocateBlock(sizeof(Globals), "globals", &block);
    // Released before the error is looked at, so the early return leaves no acquisition open.
    message->basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
    if (error) return error;
    globals = static_cast<Globals*>(block);
    ++globals->startups;
    mappedFresh = false;
    // The timer is optional: startup still succeeds when this suite is refused.
    if (auto* timers = acquire<AITimerSuite>(message, kAITimerSuite, kAITimerSuiteVersion)) {
        TimerHandle timer = nullptr;
        timers->AddTimer(message->self, "Test Timer", 60, &timer);
        message->basic->ReleaseSuite(kAITimerSuite, kAITimerSuiteVersion);
    }
    return kNoErr;
}

HostErr shutdown(SPMessageData* message) {
    if (auto* blocks = acquire<SPBlocksSuite>(message, kSPBlocksSuite, kSPBlocksSuiteVersion)) {
        blocks->FreeBlock(globals);
        message->basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
    }
    // Both copies of the pointer are cleared, so neither the module nor the message refers to the
    // freed block.
    globals = nullptr;
    message->globals = nullptr;
    return kNoErr;
}

HostErr about(SPMessageData* message) {
    auto* dialogs = acquire<ADMDialogSuite>(message, kADMDialogSuite, kADMDialogSuiteVersion);
    if (!dialogs) return kSuiteNotFoundErr;
    // Modal returns only once the dialog is closed, giving the item that closed it. The suite
    // stays acquired until then.
    const int32_t item = dialogs->Modal(message->self, "Test Dialog", 100, 0, nullptr, nullptr, 0);
    message->basic->ReleaseSuite(kADMDialogSuite, kADMDialogSuiteVersion);
    char text[64];
    // Pressing item 2 reports "closed by item 2". The longest result needs 15 characters, 11 for
    // the number and a terminator, well within 64.
    std::snprintf(text, sizeof text, "closed by item %d", item);
    alert(message, text);
    return kNoErr;
}

HostErr reload(SPMessageData* message) {
    // The static may be null after a fresh mapping, so the pointer saved in the message at Unload
    // is taken back first.
    globals = static_cast<Globals*>(message->globals);
    char text[96];
    // After one startup and a remapping with the block intact this reads "reloaded: globals kept,
    // fresh code, startups 1". Reload itself does not raise the count.
    std::snprintf(text, sizeof text, "reloaded: %s, %s, startups %d",
                  globals ? "globals kept" : "no globals", mappedFresh ? "fresh code" : "same code",
                  globals ? globals->startups : 0);
    alert(message, text);
    return kNoErr;
}

} // namespace

// C linkage and default visibility keep the entry point findable under its plain name in the built
// library.
extern "C" __attribute__((visibility("default"))) HostErr
TestModuleMain(const char* caller, const char* selector, void* raw) {
    auto* message = static_cast<SPMessageData*>(raw);
    auto is = [&](const char* a, const char* b) { return message->basic->IsEqual(a, b); };
    if (is(caller, kSPAccessCaller)) {
        // Hands the block's address to the host, as the static holding it may not survive the
        // unload; reload reads it back from the same field.
        if (is(selector, kSPUnloadSelector)) message->globals = globals;
        if (is(selector, kSPReloadSelector)) return reload(message);
        return kNoErr;
    }
    if (!is(caller, kSPInterfaceCaller)) return kNoErr;
    if (is(selector, kSPStartupSelector)) return startup(message);
    if (is(selector, kSPShutdownSelector)) return shutdown(message);
    if (is(selector, kSPAboutSelector)) return about(message);
    // Messages the module has no use for are accepted without doing anything.
    return kNoErr;
}
