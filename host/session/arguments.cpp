/*
 * Turns the words of a script line into counts, whole numbers, real numbers and switches. Each
 * reader takes the whole word or throws a ScriptError that names what was expected, so callers use
 * the result without checks of their own. expectArguments belongs first, before a command indexes
 * its arguments.
 */
#include "host/session/arguments.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace gw::session {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

void expectArguments(const Arguments& args, std::size_t min, std::size_t max,
                     std::string_view usage) {
    if (args.size() < min || args.size() > max) throw ScriptError("usage: " + std::string(usage));
}

int32_t wholeNumber(const std::string& text, std::string_view what) {
    int32_t value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    // from_chars takes a minus sign but no plus, hence the skip above. It stops at the first
    // character it cannot use: "12px" yields 12 with end at the "p", which the next test refuses.
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw ScriptError(std::string(what) + " must be a whole number, not " + quoted(text));
    return value;
}

double realNumber(const std::string& text, std::string_view what) {
    double value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", so finiteness is tested separately.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value))
        throw ScriptError(std::string(what) + " must be a number, not " + quoted(text));
    return value;
}

bool onOff(const std::string& text, std::string_view what) {
    if (text == "on" || text == "true" || text == "1") return true;
    if (text == "off" || text == "false" || text == "0") return false;
    throw ScriptError(std::string(what) + " must be on or off, not " + quoted(text));
}

} // namespace gw::session
