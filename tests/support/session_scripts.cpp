/*
 * Builds script lines as text, each ended by a newline, so that pieces can be joined by plain
 * concatenation in the order they should run.
 */
#include "tests/support/session_scripts.h"

namespace gw::test {

std::string ModulePref(std::string_view key, std::string_view type, std::string_view value) {
    std::string line = "pref Gaugewren ";
    line.append(key).append(" ").append(type).append(" ").append(value) += "\n";
    return line;
}

std::string ModulePref(std::string_view key, int value) {
    return ModulePref(key, "int", std::to_string(value));
}

// ClickAt(3, 4) gives "move 3 4" and then "click 3 4".
std::string ClickAt(int h, int v) {
    const std::string at = std::to_string(h) + " " + std::to_string(v) + "\n";
    return "move " + at + "click " + at;
}

std::string Measure(int h1, int v1, int h2, int v2) {
    return ClickAt(h1, v1) + ClickAt(h2, v2);
}

} // namespace gw::test
