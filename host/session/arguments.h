#pragma once
// Reading a command's arguments; every complaint is a ScriptError naming what was expected.

#include "host/session/command_table.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gw::session {

// Throws unless args has between min and max entries; usage reads like "tick [N]".
void expectArguments(const Arguments& args, std::size_t min, std::size_t max,
                     std::string_view usage);

int32_t wholeNumber(const std::string& text, std::string_view what);
double realNumber(const std::string& text, std::string_view what);
// "on"/"off", "true"/"false", "1"/"0".
bool onOff(const std::string& text, std::string_view what);

} // namespace gw::session
