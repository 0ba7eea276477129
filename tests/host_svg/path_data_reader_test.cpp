// Our path data reader against lib2geom's parser, the reference it must follow exactly: the same
// calls reach the sink with the same values, bit for bit, and the same data fails, with the same
// segments delivered before the failure but one (below). Hand-picked data, then many random
// strings made of what path data is made of, separators and a little junk.
#include "host/svg/svg_path_data.h"

#include <2geom/svg-path-parser.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace gw::svg {
namespace {

// Every call as text, numbers in hexadecimal so that equal text means equal bits.
class RecordingSink final : public Geom::PathSink {
  public:
    std::string calls;

    void moveTo(Geom::Point const& p) override { add("M", {p[0], p[1]}); }
    void lineTo(Geom::Point const& p) override { add("L", {p[0], p[1]}); }
    void quadTo(Geom::Point const& c, Geom::Point const& p) override {
        add("Q", {c[0], c[1], p[0], p[1]});
    }
    void curveTo(Geom::Point const& c0, Geom::Point const& c1, Geom::Point const& p) override {
        add("C", {c0[0], c0[1], c1[0], c1[1], p[0], p[1]});
    }
    void arcTo(Geom::Coord rx, Geom::Coord ry, Geom::Coord angle, bool largeArc, bool sweep,
               Geom::Point const& p) override {
        add(largeArc ? (sweep ? "A11" : "A10") : (sweep ? "A01" : "A00"),
            {rx, ry, angle, p[0], p[1]});
    }
    void closePath() override { calls += "Z\n"; }
    void flush() override { calls += "F\n"; }

  private:
    void add(const char* what, std::initializer_list<double> values) {
        calls += what;
        char number[40];
        for (double v : values) {
            std::snprintf(number, sizeof number, " %a", v);
            calls += number;
        }
        calls += '\n';
    }
};

std::string byLib2geom(const std::string& d) {
    RecordingSink sink;
    try {
        Geom::parse_svg_path(d.c_str(), sink);
    } catch (const Geom::SVGPathParseError&) {
        sink.calls += "error\n";
    }
    return sink.calls;
}

std::string byOurs(const std::string& d) {
    RecordingSink sink;
    if (!readSvgPathData(d, sink)) sink.calls += "error\n";
    return sink.calls;
}

// The one difference, on purpose: at an error lib2geom loses the complete segment it still holds
// back for a close that may follow; ours delivers it, as it is part of the drawing. So where
// lib2geom fails, ours may have one segment more, right before the error.
bool sameButTheSegmentLib2geomLosesAtAnError(const std::string& ours, const std::string& theirs) {
    if (ours == theirs) return true;
    const std::string error = "error\n";
    auto endsInError = [&](const std::string& calls) {
        return calls.size() >= error.size() &&
               calls.compare(calls.size() - error.size(), error.size(), error) == 0;
    };
    if (!endsInError(ours) || !endsInError(theirs)) return false;
    const std::string oursBefore = ours.substr(0, ours.size() - error.size());
    const std::size_t lastLine = oursBefore.rfind('\n', oursBefore.size() - 2);
    const std::size_t extraAt = lastLine == std::string::npos ? 0 : lastLine + 1;
    if (extraAt >= oursBefore.size() ||
        std::string_view("LQCA").find(oursBefore[extraAt]) == std::string_view::npos)
        return false;
    return oursBefore.substr(0, extraAt) + error == theirs;
}

TEST(PathDataReader, ReadsAsLib2geomDoes) {
    const char* const data[] = {
        "",
        "   ",
        "M 10 20 C 30 40 50 60 70 80",
        "M10,20L30,40l5-5h10v-10H0V0z",
        "m 10 10 c 5 5 10 5 15 0 s 10 -5 15 0 q 5 5 10 0 t 10 0 z m 1 1 z l 2 2",
        "M 0 0 L 10 0 L 10 10 L 0 0 Z",
        "M 0 0 10 0 10 10 z",
        "m 5 5 10 0 0 10 -10 0 z",
        "M 1 1 M 2 2 L 3 3",
        "M 0 0 A 10 5 30 1 0 20 10 a 5 5 0 0 1 10 0 A 0 5 0 0 0 40 0",
        "M 0 0 a 5 5 0 1 1 0 0 l 1 1",        // an arc back to where it starts
        "M 0 0 A -5 -5 45 0 1 10 0",          // negative radii
        "M 0 0 a1 1 0 11.5.5 a1,1,0,0,1,2,2", // flags without separators
        "M 0 0 a 1 1 0 2 0 5 5",              // no flag
        "M 0 0 Q 10 10 20 0 T 40 0 T 60 0 A 1 1 0 0 0 60 0 T 80 0",
        "M 0 0 C 1 2 3 4 5 6 S 7 8 9 10 S 11 12 13 14",
        "m 0 0 c 3.3333333 1 6.6666667 1 10 0 c 0 3.3333333 0 6.6666667 0 10 "
        "c -3.3333333 0 -6.6666667 0 -10 -10 z",
        "m 0 0 a 5 5 0 0 1 10 0 a 5 5 0 0 1 -10 0 z",
        "M 0 0 a 5 5 0 0 1 10 0 A 5 5 0 0 1 0 0 Z",
        "M 0 0 L 10 10 L 20",
        "M 0 0 L 10 10x",
        "M 0 0 L 10 10 x",
        "M 0 0 L 5 5 L 10 10 Zx",
        "M 0 0 L 5 5,",
        "M 0 0 L 5 5,, 6 6",
        "M,0 0",
        "L 10 10",
        "M 0 0 z 5 5",
        "M 1e3 1E-2 L .5 5. L -.5 +5 L 1.5.5 L 1e L 2 2",
        "M 1e400 -1e400 L 1e-400 -1e-400 L 4.9e-324 2.2250738585072011e-308",
        "M 0.1 0.2 L 0.30000000000000004 123456789012345678901234567890",
        "M 0 0\tL\n1\r2 \f",
    };
    for (const char* d : data) {
        const std::string ours = byOurs(d), theirs = byLib2geom(d);
        EXPECT_TRUE(sameButTheSegmentLib2geomLosesAtAnError(ours, theirs))
            << "d=\"" << d << "\"\nlib2geom:\n"
            << theirs << "ours:\n"
            << ours;
    }
}

// Path data in error is read up to and including the last command that is whole: exactly what
// the data cut just after that command gives when read to its end, without the end's flush.
TEST(PathDataReader, DeliversEverythingBeforeAnError) {
    const struct {
        const char* data;
        const char* readable;
    } cases[] = {
        {"M 0 0 L 10 10 x", "M 0 0 L 10 10"},                       // after a complete segment
        {"M 0 0 L 10 10 L 20", "M 0 0 L 10 10"},                    // a missing argument
        {"M 0 0 C 1 2 3 4 5 6 C 7 8 9", "M 0 0 C 1 2 3 4 5 6"},     // the same, in a curve
        {"M 0 0 L 1 1 2 2 3", "M 0 0 L 1 1 2 2"},                   // in a repeated command
        {"M 0 0 Q 1 1 2 2 L 3 1e+", "M 0 0 Q 1 1 2 2"},             // in the middle of a number
        {"M 0 0 L 5 5 L 3 4x", "M 0 0 L 5 5"},                      // a number run into junk
        {"M 0 0 A 5 5 0 0 1 10 0 B 1 1", "M 0 0 A 5 5 0 0 1 10 0"}, // a bad command letter
        {"m 1 1 l 4 0 l -4 0 Z 5", "m 1 1 l 4 0 l -4 0 Z"},         // after a close
        {"M 0 0 x", "M 0 0"},                                       // right after the moveto
        {"L 1 1", ""},                                              // no moveto first
    };
    for (const auto& c : cases) {
        std::string expected = byLib2geom(c.readable);
        ASSERT_EQ(expected.substr(expected.size() - 2), "F\n") << c.readable;
        expected.replace(expected.size() - 2, 2, "error\n");
        EXPECT_EQ(byOurs(c.data), expected) << "d=\"" << c.data << "\"";
    }
}

TEST(PathDataReader, ReadsRandomDataAsLib2geomDoes) {
    static const char* const commands[] = {"M", "m", "L", "l", "H", "h", "V", "v", "C", "c",
                                           "S", "s", "Q", "q", "T", "t", "A", "a", "Z", "z"};
    static const char* const numbers[] = {"0",      "1",      "10",  "-3",          "+4",   "2.5",
                                          ".5",     "-.25",   "7.",  "1e2",         "1E-2", "3e+1",
                                          "-0",     "0.0",    "1e",  "-",           ".",    "1e400",
                                          "1e-400", "12.5.5", "0.1", "99999.99999", "1-2"};
    static const char* const separators[] = {"", " ", ",", " , ", "  ", "\t", "\n", ",,", ", "};
    static const char* const junk[] = {"x", "#", "\f", "e", "(", "Mm"};
    std::mt19937 rng(16);
    std::uniform_int_distribution<int> tokens(0, 14), kind(0, 99);
    int mismatches = 0;
    for (int run = 0; run < 20000 && mismatches < 5; ++run) {
        std::string d = kind(rng) < 90 ? "M" : "";
        const int count = tokens(rng);
        for (int i = 0; i < count; ++i) {
            const int k = kind(rng);
            if (k < 15)
                d += commands[rng() % std::size(commands)];
            else if (k < 97)
                d += numbers[rng() % std::size(numbers)];
            else
                d += junk[rng() % std::size(junk)];
            d += separators[rng() % std::size(separators)];
        }
        const std::string ours = byOurs(d), theirs = byLib2geom(d);
        if (!sameButTheSegmentLib2geomLosesAtAnError(ours, theirs)) {
            ++mismatches;
            ADD_FAILURE() << "d=\"" << d << "\"\nlib2geom:\n" << theirs << "ours:\n" << ours;
        }
    }
}

// Mostly well-formed data, so that long runs of every command are read to their end: each
// command with the numbers it takes, written in every form a number may take.
TEST(PathDataReader, ReadsWellFormedRandomDataAsLib2geomDoes) {
    static const std::pair<char, int> commands[] = {{'L', 2}, {'H', 1}, {'V', 1}, {'C', 6},
                                                    {'S', 4}, {'Q', 4}, {'T', 2}, {'A', 7},
                                                    {'Z', 0}, {'M', 2}};
    static const char* const separators[] = {" ", ",", " , ", "\n", ""};
    std::mt19937 rng(1616);
    std::uniform_int_distribution<int> length(1, 30), percent(0, 99), digits(0, 999999);
    int mismatches = 0;
    for (int run = 0; run < 20000 && mismatches < 5; ++run) {
        std::string d = percent(rng) < 50 ? "M" : "m";
        d += std::to_string(digits(rng) % 100) + " " + std::to_string(digits(rng) % 100);
        const int count = length(rng);
        for (int i = 0; i < count; ++i) {
            const auto [command, arguments] = commands[rng() % std::size(commands)];
            d += percent(rng) < 50 ? command : static_cast<char>(command - 'A' + 'a');
            for (int a = 0; a < arguments; ++a) {
                if (a > 0 || percent(rng) < 50) d += separators[rng() % std::size(separators)];
                const bool flag = command == 'A' && (a == 3 || a == 4);
                if (flag) {
                    d += percent(rng) < 50 ? '0' : '1';
                    if (percent(rng) < 50) continue; // flags may touch what follows
                    d += ' ';
                    continue;
                }
                const int form = percent(rng);
                if (form < 20) d += '-';
                const int value = digits(rng);
                if (form % 5 == 0) {
                    d += '.';
                    d += std::to_string(value);
                } else if (form % 5 == 1) {
                    d += std::to_string(value % 1000);
                    d += '.';
                    d += std::to_string(value % 97);
                } else if (form % 5 == 2) {
                    d += std::to_string(value % 100);
                    d += 'e';
                    d += std::to_string(value % 7 - 3);
                } else {
                    d += std::to_string(value % 500);
                }
                if (a + 1 < arguments && d.back() != ' ') d += ' ';
            }
            if (percent(rng) < 3) d += "x"; // now and then an error in the middle
        }
        const std::string ours = byOurs(d), theirs = byLib2geom(d);
        if (!sameButTheSegmentLib2geomLosesAtAnError(ours, theirs)) {
            ++mismatches;
            ADD_FAILURE() << "d=\"" << d << "\"\nlib2geom:\n" << theirs << "ours:\n" << ours;
        }
    }
}

} // namespace
} // namespace gw::svg
