// Startup allocates the plug-in globals and installs; Shutdown stores the settings and frees.
#include "shell/startup.h"

#include "shell/plugin_globals.h"
#include "shell/settings.h"
#include "shell/suites.h"

#include <cstring>

namespace {
constexpr const char kGlobalsDebugName[] = "globals";
}

// The globals block goes back through the message's basic suite: on Reload no suite of the
// table is acquired.
HostErr FreeGlobals(const SPBasicSuite* basic, PluginGlobals* block) {
    const void* blocks = nullptr;
    const HostErr error = basic->AcquireSuite(kSPBlocksSuite, kSPBlocksSuiteVersion, &blocks);
    if (error != kNoErr) return error;
    static_cast<const SPBlocksSuite*>(blocks)->FreeBlock(block);
    basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
    return kNoErr;
}

HostErr StartupPlugin(SPMessageData* message) {
    // A second Startup would install the tool twice and lose the first globals: the module
    // is running already.
    if (globals != nullptr) return kNoErr;
    if (sBlocks == nullptr) return kSuiteNotFoundErr;
    void* block = nullptr;
    const HostErr error = sBlocks->AllocateBlock(sizeof(PluginGlobals), kGlobalsDebugName, &block);
    if (error != kNoErr) return error;
    if (block == nullptr) return kOutOfMemoryErr;
    std::memset(block, 0, sizeof(PluginGlobals));
    globals = static_cast<PluginGlobals*>(block);
    globals->basic = message->basic;
    return LoadSettings(message);
}

HostErr ShutdownPlugin(SPMessageData* message) {
    // After a Reload with an empty slot there is nothing left to store or free.
    if (globals != nullptr) SaveSettings(message);

    HostErr error = kNoErr;
    if (globals != nullptr) error = FreeGlobals(message->basic, globals);
    if (error == kNoErr) globals = nullptr;
    message->globals = nullptr;
    return error;
}
