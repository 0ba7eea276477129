// Startup allocates the plug-in globals and installs; Shutdown stores the settings and frees.
#include "shell/startup.h"

#include "shell/plugin_globals.h"
#include "shell/settings.h"
#include "shell/suites.h"

#include <cstring>

namespace {
constexpr const char kGlobalsDebugName[] = "globals";
}

HostErr StartupPlugin(SPMessageData* message) {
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

    const SPBasicSuite* basic = message->basic;
    const void* blocks = nullptr;
    const HostErr error = basic->AcquireSuite(kSPBlocksSuite, kSPBlocksSuiteVersion, &blocks);
    if (error == kNoErr) {
        if (globals != nullptr) static_cast<const SPBlocksSuite*>(blocks)->FreeBlock(globals);
        globals = nullptr;
        basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
    }
    message->globals = nullptr;
    return error;
}
