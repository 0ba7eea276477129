#pragma once
// Reading a fault to inject from its text, as the command line and session scripts give it.

#include "host/runtime/host.h"

#include <optional>
#include <string>

namespace gw {

// WHAT is suite:NAME, icon:RESOURCE, tool-add, pref-write:KEY[=CODE],
// notifier-add:HOST-NOTIFIER, art-create[:TYPE] or text-engine:OPERATION. Returns what is
// wrong with it, or nothing when it was added.
std::optional<std::string> addFault(FaultInjection& faults, const std::string& what);

} // namespace gw
