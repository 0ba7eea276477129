/*
 * Turns numbers and point lengths into text and parses numbers back, using std::to_chars and
 * std::from_chars so that the locale plays no part. Writing goes through fixed, which always
 * produces a "."; the caller's separator is put in only as the last step, because trimming looks
 * for the point. Lengths are converted from points at 72 to the inch and then trimmed, with picas
 * composed from two such numbers.
 */
#include "host/runtime/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gw {

namespace {

constexpr int kMaxDecimals = 20;

std::string fixed(double value, int decimals) {
    // Large enough for the longest case: a sign, 309 digits, the point and 20 decimals.
    char text[512];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

void useSeparator(std::string& text, char separator) {
    if (auto point = text.find('.'); point != std::string::npos) text[point] = separator;
}

// Up to `precision` decimals, trailing zeros and a bare point dropped.
std::string trimmedNumber(double value, int precision, char separator) {
    std::string text = fixed(value, precision);
    // Zeros may go only when there is a point: "2.50" becomes "2.5" and "3.00" becomes "3", but
    // "100" written with no decimals must stay as it is.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0"; // a value that rounds to nothing has no sign
    useSeparator(text, separator);
    return text;
}

std::string picasText(double points, int precision, char separator) {
    const double picas = points / 12.0;
    // 18 points are 1.5 picas, so whole is 1 and rest is 6, giving "1p6"; -6 points give whole 0
    // and rest 6, and the sign is added separately for "-0p6".
    const double whole = std::trunc(picas) + 0.0; // no "-0" from a negative zero
    const float rest = static_cast<float>(std::abs((picas - whole) * 12.0));
    const std::string restText = trimmedNumber(rest, precision, separator);
    // Between -1 and 0 pica the whole part reads "0"; the sign must not get lost with it,
    // unless the points left over round to nothing as well.
    const std::string sign = picas < 0 && whole == 0 && restText != "0" ? "-" : "";
    return sign + trimmedNumber(whole, 0, separator) + "p" + restText;
}

} // namespace

std::string numberText(double value, int decimals, char separator) {
    std::string text = fixed(value, std::clamp(decimals, 0, kMaxDecimals));
    useSeparator(text, separator);
    return text;
}

std::string decimalText(double value, int precision, char separator) {
    return trimmedNumber(value, std::clamp(precision, 0, 10), separator);
}

std::optional<double> numberFromText(std::string_view text, char separator) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string plain(text);
    // Only the first separator is replaced, so with a comma "1,5" reads as 1.5, while "1,2,3"
    // leaves characters unread and is refused below.
    if (auto mark = plain.find(separator); mark != std::string::npos) plain[mark] = '.';
    const char* first = plain.data();
    // std::from_chars takes a minus sign but no plus, so a plus is stepped over by hand.
    if (!plain.empty() && plain.front() == '+') ++first;
    double value = 0;
    auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || first == end)
        return std::nullopt;
    return value;
}

std::string lengthText(double points, doc::RulerUnits units, int precision, char separator) {
    precision = std::clamp(precision, 0, 10);
    switch (units) {
    case doc::RulerUnits::Inches:
        return trimmedNumber(points / 72.0, precision, separator) + " in";
    case doc::RulerUnits::Centimeters:
        return trimmedNumber(points * 2.54 / 72.0, precision, separator) + " cm";
    case doc::RulerUnits::Points:
        return trimmedNumber(points, precision, separator) + " pt";
    case doc::RulerUnits::Picas:
        return picasText(points, precision, separator);
    case doc::RulerUnits::Millimeters:
        return trimmedNumber(points * 25.4 / 72.0, precision, separator) + " mm";
    case doc::RulerUnits::Pixels:
        return trimmedNumber(points, precision, separator) + " px";
    }
    // Reached by a unit value that has no case above; the length is then shown in points.
    return trimmedNumber(points, precision, separator) + " pt";
}

std::optional<doc::RulerUnits> rulerUnitsFromType(int32_t rulerType) {
    using U = doc::RulerUnits;
    // Both 2 and 5 mean points. A number outside 0 to 6 gives nullopt, which the caller has to
    // handle.
    switch (rulerType) {
    case 0:
        return U::Inches;
    case 1:
        return U::Millimeters;
    case 2:
        return U::Points;
    case 3:
        return U::Picas;
    case 4:
        return U::Centimeters;
    case 5:
        return U::Points;
    case 6:
        return U::Pixels;
    default:
        return std::nullopt;
    }
}

} // namespace gw
