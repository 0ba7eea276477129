/*
 * Turns SVG attribute text into numbers, lengths and matrices, and writes numbers and matrices
 * back as text. The parsers walk a pointer over the caller's text and share scanNumber, which
 * moves that pointer only when it succeeds. One unreadable item makes the whole value nullopt, so
 * a caller never gets half a list. Nothing is kept between calls.
 */
#include "host/svg/svg_values.h"

#include <2geom/transforms.h>

#include <array>
#include <charconv>
#include <cmath>

namespace gw::svg {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Takes at most one comma: in "1,,2" the second is left for scanNumber to refuse. Finding no
// separator at all is fine too.
void skipSeparators(const char*& p, const char* end) {
    while (p < end && isSpace(*p))
        ++p;
    if (p < end && *p == ',') ++p;
    while (p < end && isSpace(*p))
        ++p;
}

// One number at p, moving p past it.
std::optional<double> scanNumber(const char*& p, const char* end) {
    const char* start = p;
    // from_chars does not accept a leading plus.
    if (p < end && *p == '+') ++p;
    // from_chars would also read "inf" and "nan". This test turns them away, and "-inf", which
    // passes it, fails the finite check below.
    if (p >= end || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-')) {
        p = start;
        return std::nullopt;
    }
    double value = 0;
    // Stops at the first character that cannot continue the number, whatever the locale: "10-5"
    // gives 10, then -5 on the next call, and "1em" gives 1 and leaves "em".
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || !std::isfinite(value)) {
        p = start;
        return std::nullopt;
    }
    p = next;
    return value;
}

} // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> parseNumber(std::string_view text) {
    text = trim(text);
    const char* p = text.data();
    const char* end = p + text.size();
    auto value = scanNumber(p, end);
    // Anything left over, as in "12px", fails the whole text.
    if (!value || p != end) return std::nullopt;
    return value;
}

// Empty or blank text gives an empty list, not nullopt.
std::optional<std::vector<double>> parseNumberList(std::string_view text) {
    text = trim(text);
    std::vector<double> values;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        auto value = scanNumber(p, end);
        if (!value) return std::nullopt;
        values.push_back(*value);
        skipSeparators(p, end);
    }
    return values;
}

std::optional<Length> parseLength(std::string_view text) {
    text = trim(text);
    const char* p = text.data();
    const char* end = p + text.size();
    auto value = scanNumber(p, end);
    if (!value) return std::nullopt;
    // All that follows the number is the unit, compared exactly, so "12 px" and "12PX" are
    // refused.
    Length length{*value, std::string(p, end)};
    if (!length.unit.empty() && length.unit != "%" && !pixelsPerUnit(length.unit) &&
        length.unit != "em" && length.unit != "ex")
        return std::nullopt;
    return length;
}

// CSS puts 96 pixels in an inch, so 72pt is 96 user units. parseLength also uses this table to
// decide which absolute units exist.
std::optional<double> pixelsPerUnit(std::string_view unit) {
    if (unit.empty() || unit == "px") return 1.0;
    if (unit == "pt") return 96.0 / 72.0;
    if (unit == "pc") return 16.0;
    if (unit == "mm") return 96.0 / 25.4;
    if (unit == "cm") return 96.0 / 2.54;
    if (unit == "in") return 96.0;
    return std::nullopt;
}

// Each entry is 72/96 of the one in pixelsPerUnit. A unit added to one table belongs in the other
// as well.
std::optional<double> pointsPerUnit(std::string_view unit) {
    if (unit.empty() || unit == "px") return 0.75;
    if (unit == "pt") return 1.0;
    if (unit == "pc") return 12.0;
    if (unit == "mm") return 72.0 / 25.4;
    if (unit == "cm") return 72.0 / 2.54;
    if (unit == "in") return 72.0;
    return std::nullopt;
}

// Blank text gives the identity. In "translate(10) scale(2)" the product becomes scale *
// translate, and since 2geom applies the left factor first, x = 1 goes to 2 and then 12.
std::optional<Geom::Affine> parseTransform(std::string_view text) {
    Geom::Affine result = Geom::identity();
    const char* p = text.data();
    const char* end = p + text.size();
    auto skipSpace = [&] {
        while (p < end && isSpace(*p))
            ++p;
    };
    skipSpace();
    while (p < end) {
        const char* nameStart = p;
        while (p < end && std::isalpha(static_cast<unsigned char>(*p)))
            ++p;
        const std::string_view name(nameStart, static_cast<std::size_t>(p - nameStart));
        skipSpace();
        // Also ends the loop on a stray character, where the name is empty and p has not moved.
        if (p >= end || *p != '(') return std::nullopt;
        ++p;
        std::vector<double> args;
        skipSpace();
        while (p < end && *p != ')') {
            auto value = scanNumber(p, end);
            if (!value) return std::nullopt;
            args.push_back(*value);
            skipSeparators(p, end);
        }
        if (p >= end) return std::nullopt;
        ++p; // ')'
        const std::size_t n = args.size();
        auto arg = [&](std::size_t i, double fallback) { return i < n ? args[i] : fallback; };
        Geom::Affine step;
        if (name == "matrix" && n == 6) {
            step = Geom::Affine(args[0], args[1], args[2], args[3], args[4], args[5]);
        } else if (name == "translate" && (n == 1 || n == 2)) {
            step = Geom::Translate(args[0], arg(1, 0));
        } else if (name == "scale" && (n == 1 || n == 2)) {
            // A single factor scales both axes.
            step = Geom::Scale(args[0], arg(1, args[0]));
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const Geom::Point centre(arg(1, 0), arg(2, 0));
            // Brings the centre to the origin, turns, and moves it back; with one argument the
            // centre is the origin already.
            step = Geom::Translate(-centre) * Geom::Rotate(Geom::rad_from_deg(args[0])) *
                   Geom::Translate(centre);
        } else if (name == "skewX" && n == 1) {
            // The third coefficient carries y into x: skewX(45) adds y to x.
            step = Geom::Affine(1, 0, std::tan(Geom::rad_from_deg(args[0])), 1, 0, 0);
        } else if (name == "skewY" && n == 1) {
            step = Geom::Affine(1, std::tan(Geom::rad_from_deg(args[0])), 0, 1, 0, 0);
        } else {
            return std::nullopt;
        }
        // The list applies right to left: the last one acts on the element first.
        result = step * result;
        skipSeparators(p, end);
    }
    return result;
}

// A file never says "nan" or "inf": no reader takes them back. The document holds no such
// value; should one slip in, 0 keeps the file readable.
std::string matrixText(const Geom::Affine& m) {
    // Appended piece by piece: GCC 12 at -O3 takes the concatenation for an overlapping copy.
    std::string text = "matrix(";
    for (int i = 0; i < 6; ++i) {
        if (i) text += ' ';
        text += formatNumber(m[i]);
    }
    return text += ')';
}

// to_chars without a precision writes the shortest text that reads back exactly. The longest
// double takes 24 characters, so the buffer cannot run out.
std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

// Widening to double first would write 0.1f as 0.10000000149011612 instead of 0.1.
std::string formatNumber(float value) {
    if (!std::isfinite(value)) return "0";
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

} // namespace gw::svg
