// Empty stand-ins for command groups whose code is not linked in; a group's own definition
// replaces its stand-in (the session library is linked whole for that reason).
#include "host/session/command_table.h"

namespace gw::session {

__attribute__((weak)) void registerDocumentCommands(CommandTable&) {}
__attribute__((weak)) void registerToolCommands(CommandTable&) {}

} // namespace gw::session
