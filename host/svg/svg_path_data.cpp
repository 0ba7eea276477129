/*
 * Parses SVG path data and feeds it to a lib2geom PathSink, following the behaviour of lib2geom's
 * own parser. Each command letter is read with as many argument sets as follow it, and a set is
 * applied once it is complete and what comes next is allowed. Drawn segments reach the sink one
 * step late: the newest is held until another segment, a move, a close or the end of reading lets
 * it go. The current point and the two reflected control points run ahead of the sink by that held
 * segment.
 */
#include "host/svg/svg_path_data.h"

#include <2geom/angle.h>
#include <2geom/bezier-curve.h>
#include <2geom/elliptical-arc.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace gw::svg {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsNumber(char c) {
    return isDigit(c) || c == '-' || c == '+' || c == '.';
}

bool isCommand(char c) {
    return std::string_view("MmZzLlHhVvCcSsQqTtAa").find(c) != std::string_view::npos;
}

// The C locale's strtod, as lib2geom reads numbers: what from_chars leaves out of range (an
// overflow to infinity, an underflow to zero) it rounds as strtod does.
double numberValue(std::string_view text) {
    // from_chars does not accept a leading plus, so it is taken off first.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (status == std::errc() && end == digits.data() + digits.size()) return value;
    // Made once and kept for the life of the process. Plain strtod would follow the program's
    // locale, where a decimal comma could cut "1.5" down to 1.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod_l needs a terminated string, and text is a slice of the path data, hence the copy.
    return strtod_l(std::string(text).c_str(), nullptr, cLocale);
}

// The segment lib2geom's parser holds back until the next command: a close may still move its
// end onto the subpath's start.
struct Held {
    enum class Kind { None, Line, Quad, Cubic, Arc } kind = Kind::None;
    // In absolute coordinates: a quad uses c0 alone, a cubic both, a line neither.
    Geom::Point c0, c1, end;
    std::optional<Geom::EllipticalArc> arc;
};

// Good for one pass over the data: nothing resets the position or the points. It keeps a view of
// the text and a reference to the sink, so both must outlive it.
class PathDataReader {
  public:
    PathDataReader(std::string_view d, Geom::PathSink& sink) : d_(d), sink_(sink) {}

    bool read() {
        // After an error the sink is not flushed, so finishing the partial path is left to the
        // caller.
        if (!readAll()) {
            release(); // the last complete segment is the person's art, error or not
            return false;
        }
        release();
        sink_.flush();
        return true;
    }

  private:
    bool readAll() {
        skipSpaces();
        bool first = true;
        while (!atEnd()) {
            const char command = d_[pos_];
            // The first command has to be a moveto, as there is no current point before it. Empty
            // or blank data never gets here and counts as success with no path.
            if (!isCommand(command) || (first && command != 'M' && command != 'm')) return false;
            ++pos_;
            first = false;
            if (!readCommand(command)) return false;
            skipSpaces();
        }
        return true;
    }

    bool atEnd() const { return pos_ >= d_.size(); }
    // The zero at the end matches no digit, sign, separator or command, so callers can test the
    // next character without checking bounds.
    char next() const { return atEnd() ? '\0' : d_[pos_]; }

    void skipSpaces() {
        while (!atEnd() && isSpace(d_[pos_]))
            ++pos_;
    }

    // What was read takes effect only when what follows may follow it, as in the parser's
    // state machine, which acts on the transition out of what it read.
    bool mayEndHere() const {
        // In "L 10 20x" both numbers are complete, but x may not follow them, so the line is not
        // drawn.
        const char c = next();
        return atEnd() || isSpace(c) || c == ',' || startsNumber(c) || isCommand(c);
    }

    bool readNumber(double& out) {
        // Takes the longest number it can, so values need no separator where a sign or second
        // point starts the next: "10-20" is 10 and -20, "1.5.5" is 1.5 and .5. "5." and ".5" pass;
        // a bare sign or point and "1e" fail. The position is not put back on failure, because
        // failure ends the whole read.
        const std::size_t start = pos_;
        if (next() == '+' || next() == '-') ++pos_;
        std::size_t digits = 0;
        while (isDigit(next()))
            ++pos_, ++digits;
        if (next() == '.') {
            ++pos_;
            while (isDigit(next()))
                ++pos_, ++digits;
        }
        if (digits == 0) return false;
        if (next() == 'e' || next() == 'E') {
            ++pos_;
            if (next() == '+' || next() == '-') ++pos_;
            if (!isDigit(next())) return false;
            while (isDigit(next()))
                ++pos_;
        }
        out = numberValue(d_.substr(start, pos_ - start));
        return true;
    }

    bool readFlag(double& out) {
        // Takes exactly one character, so flags may run into what follows: "0110 10" is flag 0,
        // flag 1, then the point (10, 10).
        if (next() != '0' && next() != '1') return false;
        out = next() == '1' ? 1.0 : 0.0;
        ++pos_;
        return true;
    }

    // An optional comma with spaces around it; false when a comma stands without a value after.
    void skipSeparator() {
        // Nothing is reported from here: a comma with no value after it, or a second comma, fails
        // in the number or flag read next.
        skipSpaces();
        if (next() == ',') {
            ++pos_;
            skipSpaces();
        }
    }

    // A separator that must be there: spaces, a comma or both.
    bool requireSeparator() {
        const std::size_t before = pos_;
        skipSeparator();
        return pos_ > before;
    }

    bool readNumbers(double* out, int count) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) skipSeparator();
            if (!readNumber(out[i])) return false;
        }
        return true;
    }

    bool readArcArguments(double* out) {
        // The rotation needs a separator after it, since readNumber would swallow the flag's digit
        // as part of the angle.
        if (!readNumbers(out, 3) || !requireSeparator() || !readFlag(out[3])) return false;
        skipSeparator();
        if (!readFlag(out[4])) return false;
        skipSeparator();
        return readNumbers(out + 5, 2);
    }

    // Expects the upper-case letter. The largest count sets the size of the array in readCommand.
    static int argumentCount(char command) {
        switch (command) {
        case 'H':
        case 'V':
            return 1;
        case 'M':
        case 'L':
        case 'T':
            return 2;
        case 'S':
        case 'Q':
            return 4;
        case 'C':
            return 6;
        default:
            return 7;
        }
    }

    bool readCommand(char command) {
        if (command == 'Z' || command == 'z') { // keeps the mode of the command before it
            // A close takes no arguments, so a number or comma after it is an error. absolute_ is
            // left alone because closePath looks at the mode of the segment before it.
            if (!mayEndHere() || startsNumber(next()) || next() == ',') return false;
            closePath();
            return true;
        }
        absolute_ = command >= 'A' && command <= 'Z';
        const char upper = static_cast<char>(absolute_ ? command : command - 'a' + 'A');
        skipSpaces();
        // One round for each set of arguments: "L 10 10 20 20" draws two lines from a single
        // letter.
        for (bool firstArgument = true;; firstArgument = false) {
            if (!firstArgument) {
                // More arguments, or the spaces before the next command.
                const std::size_t before = pos_;
                skipSpaces();
                // A comma promises another set, so "L 1 2," fails, while trailing spaces alone end
                // the command.
                const bool comma = next() == ',';
                if (comma) {
                    ++pos_;
                    skipSpaces();
                }
                if (!comma && !startsNumber(next())) {
                    pos_ = before;
                    return true;
                }
            }
            double v[7];
            const bool read =
                upper == 'A' ? readArcArguments(v) : readNumbers(v, argumentCount(upper));
            if (!read || !mayEndHere()) return false;
            apply(upper, firstArgument, v);
        }
    }

    Geom::Point point(double x, double y) const {
        return absolute_ ? Geom::Point(x, y)
                         : Geom::Point(x + current_[Geom::X], y + current_[Geom::Y]);
    }
    double coordinate(double v, Geom::Dim2 axis) const {
        return absolute_ ? v : v + current_[axis];
    }

    void apply(char command, bool firstArgument, const double* v) {
        switch (command) {
        case 'M':
            // Further pairs after a moveto are lines: "M 0 0 10 0" moves and then draws to (10,
            // 0). Only the first pair records the mode that closePath asks for.
            if (firstArgument) {
                movetoWasAbsolute_ = absolute_;
                moveTo(point(v[0], v[1]));
            } else {
                lineTo(point(v[0], v[1]));
            }
            break;
        case 'L':
            lineTo(point(v[0], v[1]));
            break;
        case 'H':
            lineTo(Geom::Point(coordinate(v[0], Geom::X), current_[Geom::Y]));
            break;
        case 'V':
            lineTo(Geom::Point(current_[Geom::X], coordinate(v[0], Geom::Y)));
            break;
        case 'C':
            curveTo(point(v[0], v[1]), point(v[2], v[3]), point(v[4], v[5]));
            break;
        case 'S':
            // The first control point is the reflection left by curveTo; after other segments it
            // is the current point.
            curveTo(cubicTangent_, point(v[0], v[1]), point(v[2], v[3]));
            break;
        case 'Q':
            quadTo(point(v[0], v[1]), point(v[2], v[3]));
            break;
        case 'T':
            quadTo(quadTangent_, point(v[0], v[1]));
            break;
        case 'A':
            // The rotation is written in degrees and lib2geom takes radians.
            arcTo(v[0], v[1], Geom::rad_from_deg(v[2]), v[3] != 0.0, v[4] != 0.0,
                  point(v[5], v[6]));
            break;
        default:
            break;
        }
    }

    void hold(Held next) {
        // The older segment must go out before the new one replaces it, or the order would break
        // and a segment be lost.
        release();
        held_ = std::move(next);
    }

    void release() {
        switch (held_.kind) {
        case Held::Kind::None:
            return;
        case Held::Kind::Line:
            sink_.lineTo(held_.end);
            break;
        case Held::Kind::Quad:
            sink_.quadTo(held_.c0, held_.end);
            break;
        case Held::Kind::Cubic:
            sink_.curveTo(held_.c0, held_.c1, held_.end);
            break;
        case Held::Kind::Arc:
            // False because the sink already stands at the arc's start and needs no moveTo.
            sink_.feed(*held_.arc, false);
            break;
        }
        // Emptied so that a second release sends nothing twice.
        held_ = Held{};
    }

    void moveTo(Geom::Point p) {
        // The held segment belongs to the old subpath, so it must go out before the move.
        release();
        sink_.moveTo(p);
        quadTangent_ = cubicTangent_ = current_ = initial_ = p;
    }

    void lineTo(Geom::Point p) {
        hold({Held::Kind::Line, {}, {}, p, std::nullopt});
        quadTangent_ = cubicTangent_ = current_ = p;
    }

    void curveTo(Geom::Point c0, Geom::Point c1, Geom::Point p) {
        hold({Held::Kind::Cubic, c0, c1, p, std::nullopt});
        quadTangent_ = current_ = p;
        // The second control point mirrored through the end: (30, 10) with end (40, 20) gives (50,
        // 30). The quadratic tangent falls back to the end point, so a T after a cubic gets no
        // reflection; quadTo does the reverse.
        cubicTangent_ = p + (p - c1);
    }

    void quadTo(Geom::Point c, Geom::Point p) {
        hold({Held::Kind::Quad, c, {}, p, std::nullopt});
        cubicTangent_ = current_ = p;
        quadTangent_ = p + (p - c);
    }

    void arcTo(double rx, double ry, double angle, bool largeArc, bool sweep, Geom::Point p) {
        // Leaves the held segment and the tangents as they were.
        if (current_ == p) return; // an arc that ends where it starts is no arc
        hold({Held::Kind::Arc,
              {},
              {},
              p,
              Geom::EllipticalArc(current_, std::fabs(rx), std::fabs(ry), angle, largeArc, sweep,
                                  p)});
        quadTangent_ = cubicTangent_ = current_ = p;
    }

    void closePath() {
        // lib2geom's snap of a relative end onto the start, at its threshold of zero.
        if (held_.kind != Held::Kind::None && (!absolute_ || !movetoWasAbsolute_) &&
            Geom::are_near(initial_, current_, 0)) {
            // An arc keeps its end inside the curve, so it is changed there; the other kinds are
            // built from end on release.
            if (held_.kind == Held::Kind::Arc)
                held_.arc->setFinal(initial_);
            else
                held_.end = initial_;
        }
        // The last segment must reach the sink before the close does.
        release();
        sink_.closePath();
        // A relative command right after the close counts from the subpath's start.
        quadTangent_ = cubicTangent_ = current_ = initial_;
    }

    std::string_view d_;
    Geom::PathSink& sink_;
    std::size_t pos_ = 0;
    bool absolute_ = false;
    bool movetoWasAbsolute_ = false;
    // Absolute positions whatever the command's case. The tangents are the first control points
    // that S and T would use next.
    Geom::Point current_, initial_, cubicTangent_, quadTangent_;
    Held held_;
};

} // namespace

bool readSvgPathData(std::string_view d, Geom::PathSink& sink) {
    return PathDataReader(d, sink).read();
}

} // namespace gw::svg
