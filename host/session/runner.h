#pragma once
// Runs a session script without a window and writes its observation log, one JSON object per
// line. Lines run one at a time from the event loop, so that while a line's command runs a
// modal dialog the next lines run inside the dialog's own loop, as a person's actions would.

#include "host/runtime/host.h"

#include <filesystem>

namespace gw::session {

struct RunOptions {
    std::filesystem::path script;
    std::filesystem::path logFile; // empty: standard output
    HostOptions hostDefaults;      // what `start` begins from
    // Loaded when neither hostDefaults nor `start` names a module or a plug-ins folder.
    std::filesystem::path defaultModule;
};

// 0 when every line ran; 1 when a line was wrong (logged as an "error" record); 2 when the
// script or the log file cannot be opened. Needs a QApplication.
int runScript(const RunOptions& options);

} // namespace gw::session
