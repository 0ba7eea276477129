#pragma once
// The host as a person uses it: starts the host, opens the window (and a drawing, if named),
// runs until the window closes, then quits the host.

#include "host/runtime/host.h"

#include <QString>

namespace gw::ui {

// Needs a QApplication. Returns the exit code.
int runWindow(HostOptions options, const QString& drawing);

// The same look on every desktop, as designers expect of their tools.
void applyHostLook();

} // namespace gw::ui
