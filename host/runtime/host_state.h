#pragma once
// What a Host holds; shared by the files that implement Host, seen by nothing else.

#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/preference_store.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

struct Host::State {
    HostOptions options;
    SuiteRegistry suites;
    PreferenceStore preferences;
    bool savePreferences = true; // false when a damaged file could not be put aside
    HostSettings settings;
    HostObjects objects;
    std::shared_ptr<DialogManager> dialogs;
    std::vector<std::unique_ptr<LoadedModule>> modules;
    int32_t modifiers = 0;
    std::vector<Invalidation> invalidations;
    int depth = 0;                                 // send() calls running
    std::map<std::string, int> suitesLeakedBefore; // already reported
    bool started = false;
    bool quit = false;
    bool windowShown = false;
};

// A host-side problem a user should hear of: to stderr and to the log as {"ev": ev, ...}.
void reportProblem(const char* ev, const QJsonObject& fields, const QString& text);

} // namespace gw
