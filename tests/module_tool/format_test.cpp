// Numbers, lengths and angles as the readouts show them, against the host's own number and
// length texts.
#include "display/format.h"
#include "tests/support/module_on_host.h"

#include "host/runtime/preference_store.h"

#include <limits>
#include <string>

namespace {

using namespace gw::test;

// Checks how points and angles become display text. Settings, document and host preferences are
// set first, then FormatNumber, FormatLength or FormatDegrees writes to a buffer whose text is
// compared whole, so spacing, sign and trailing zeros all count. A length takes its unit from the
// scale settings once Scale() has switched them on, otherwise from the open document's ruler
// units, and without a document from the host's rulerType preference. State in g carries over
// between the rows of a test, so the loops set what a row depends on before formatting.
class FormatTest : public ModuleOnHost {
  protected:
    FormatTest() {
        g->settings.precision = 3;
        g->settings.scale = 1;
        g->decimal_separator[0] = '.';
    }
    static std::string Number(double value) {
        char out[128];
        // The returned std::string copies the text up to its terminator, so the local buffer may
        // go out of scope.
        FormatNumber(value, out);
        return out;
    }
    static std::string Length(float points) {
        char out[128];
        FormatLength(points, out);
        return out;
    }
    static std::string Degrees(float value, int32_t decimals) {
        char out[128];
        FormatDegrees(value, decimals, out);
        return out;
    }
    // Switches lengths from the document's ruler units to the scale's own unit. The scale
    // multiplies the length before it is written: 10 pt at 2.5 in unit 1 reads "25 pt".
    void Scale(int32_t units, double scale = 1) {
        g->settings.scale_enabled = 1;
        g->settings.scale_units = units;
        g->settings.scale = scale;
    }
    // Clears the fixture's pointers along with the close, so that a test calling this can't go on
    // using the closed document through them.
    void CloseDocument() {
        host().workspace().close(document);
        document = nullptr;
        view = nullptr;
    }
    void HostPref(const char* key, gw::PreferenceValue value) {
        host().preferences().put("", key, std::move(value));
    }
};

// The value is rounded first and trimmed afterwards: 0.99999 at four decimals becomes 1.0000 and
// then "1". Rounding to zero keeps the sign, so -0.0004 at three decimals gives "-0". 0.125 is
// exact in binary and a true tie at two decimals; it goes to the even digit, "0.12".
TEST_F(FormatTest, NumbersDropTrailingZerosAndUseTheSeparator) {
    const struct {
        double value;
        int32_t precision;
        char separator;
        const char* text;
    } cases[] = {
        {3.0, 3, '.', "3"},
        {2.50, 3, '.', "2.5"},
        {1234.5678, 3, '.', "1234.568"},
        {1234.5678, 3, ',', "1234,568"},
        {-0.0004, 3, '.', "-0"},
        {100, 3, '.', "100"}, // zeros before the point stay
        {0.125, 2, '.', "0.12"},
        {0.99999, 4, '.', "1"},
        {-12.5, 4, ',', "-12,5"},
    };
    for (const auto& c : cases) {
        g->settings.precision = c.precision;
        g->decimal_separator[0] = c.separator;
        EXPECT_EQ(Number(c.value), c.text) << c.value << " at " << c.precision;
    }
}

// Compound units split off a whole part and put the sign in front once: -54 pt is 4 picas and 6
// points, "-4p6", and -6 pt still shows its sign before a zero whole part. 100 pt is under a foot
// of 864 pt, so it reads 0 ft and 100 / 72 = 1.389 in. A pica count past the 32-bit range is
// written as ">2147483647p", while feet and miles stop at the integer limits.
TEST_F(FormatTest, ScaleUnitsConvertAndName) {
    const struct {
        int32_t units;
        double scale;
        float points;
        const char* text;
    } cases[] = {
        {0, 1, 72, "25400 \xB5m"},
        {1, 1, 10, "10 pt"},
        {1, 2.5, 10, "25 pt"},
        {2, 1, 72, "25.4 mm"},
        {3, 1, 18, "1p6"},
        {3, 1, -54, "-4p6"},
        {3, 1, -6, "-0p6"},
        {3, 1000000, 100000, ">2147483647p"},
        {4, 1, 72, "2.54 cm"},
        {5, 1, 72, "1 in"},
        {6, 1, 100, "0 ft 1.389 in"},
        {6, 1, 2.99999f * 864, "2 ft 12 in"}, // the part rounds on its own, no carry
        {6, 1, -0.5f * 864, "-0 ft 6 in"},
        {6, 1, -1.5f * 864, "-1 ft 6 in"},
        {7, 1, 72 / 25.4f * 1000, "1 m"},
        {8, 1000, 72 / 25.4f * 1000, "1 km"},
        {9, 1, 1.5f * 5280 * 864, "1 mi 2640 ft"},
        {10, 1, 1.5f * 5280 * 864, "1.5 mi"},
        {11, 1, 72 / 25.4f * 1000, "1 m"}, // out of range counts as meters
        {-1, 1, 72 / 25.4f * 1000, "1 m"},
        {5, 1, 0.00003f * 72, "0 in"},   // no zero threshold, but it rounds to 0
        {5, 1, -0.00003f * 72, "-0 in"}, // and keeps its sign
        {3, 1, 0, "0p0"},                // an exact zero has no sign in compound units
        {3, 1, -0.0f, "0p0"},
        {6, 1, 0, "0 ft 0 in"},
        {6, 1, -0.0f, "0 ft 0 in"},
        {9, 1, 0, "0 mi 0 ft"},
        // Beyond what a whole part and a float rest hold, and no number at all: no wild casts.
        {6, 1e6, 3e38f, "2147483647 ft 0 in"},
        {9, 1e6, -3e38f, "-2147483648 mi 0 ft"},
        {6, 1, std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        Scale(c.units, c.scale);
        EXPECT_EQ(Length(c.points), c.text) << "units " << c.units << ", " << c.points << " pt";
    }
}

TEST_F(FormatTest, RulerUnitsOfTheDocument) {
    using doc::RulerUnits;
    const struct {
        RulerUnits units;
        float points;
        char separator;
        const char* text;
    } cases[] = {
        {RulerUnits::Inches, 72, '.', "1 in"},
        {RulerUnits::Inches, 180, ',', "2,5 in"},
        {RulerUnits::Inches, 0.00003f * 72, '.', "0 in"},  // below the threshold: no sign
        {RulerUnits::Inches, -0.00003f * 72, '.', "0 in"}, // even when negative
        {RulerUnits::Centimeters, 72, '.', "2.54 cm"},
        {RulerUnits::Points, 50, '.', "50 pt"},
        {RulerUnits::Millimeters, 72, '.', "25.4 mm"},
        {RulerUnits::Pixels, 12.5f, '.', "12.5 px"},
    };
    for (const auto& c : cases) {
        document->setRulerUnits(c.units);
        g->decimal_separator[0] = c.separator;
        EXPECT_EQ(Length(c.points), c.text) << int(c.units) << ", " << c.points << " pt";
    }
}

// The threshold hides only what would print as zero at the finest precision.
TEST_F(FormatTest, JustAboveTheZeroThresholdDigitsAndSignShow) {
    // An inch is 72 pt, so the factor 72 lets the values below be read directly in inches. 0.0002
    // in survives rounding to four decimals; 0.00003 in does not and loses its sign as well.
    document->setRulerUnits(doc::RulerUnits::Inches);
    g->settings.precision = 4;
    EXPECT_EQ(Length(-0.0002f * 72), "-0.0002 in");
    EXPECT_EQ(Length(0.0002f * 72), "0.0002 in");
    EXPECT_EQ(Length(-0.00003f * 72), "0 in");
}

TEST_F(FormatTest, PicasAreTheHostsTextAtOurPrecision) {
    document->setRulerUnits(doc::RulerUnits::Picas);
    // The host's own precision is set to 1 so that it differs from the module's 3. The three
    // decimals in "1p6.123" then have to come from the module's setting, and the preference must
    // read 1 again after the call.
    HostPref("precision/userWithUnits", int32_t(1));
    EXPECT_EQ(Length(18.1234f), "1p6.123");
    const gw::PreferenceValue* kept = host().preferences().find("", "precision/userWithUnits");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::get<int32_t>(*kept), 1);
}

TEST_F(FormatTest, WithoutADocumentTheHostsRulerTypeDecides) {
    CloseDocument();
    const struct {
        int32_t rulerType;
        const char* text;
    } cases[] = {
        {0, "1 in"},  {1, "25.4 mm"}, {2, "72 pt"}, {3, "6p0"}, {4, "2.54 cm"},
        {5, "72 pt"}, {6, "72 px"},   {7, "72 "},   {9, "72 "}, // unknown: one trailing space
        {-1, "72 "},
    };
    // The same 72 pt goes through each ruler type, so just the unit differs between the rows.
    // Types 2 and 5 both give points, and an unknown type still gives the number.
    for (const auto& c : cases) {
        HostPref("rulerType", c.rulerType);
        EXPECT_EQ(Length(72), c.text) << "rulerType " << c.rulerType;
    }
}

TEST_F(FormatTest, DegreesAreTheHostsNumberWithTheDegreeSign) {
    EXPECT_EQ(Degrees(53.130102f, 3), "53.130\xB0");
    EXPECT_EQ(Degrees(-45, 2), "-45.00\xB0");
    // The comma is set on the host alone, while g->decimal_separator stays '.'. Degrees therefore
    // follow the host's separator, and unlike FormatNumber they keep trailing zeros: -45 at two
    // decimals is "-45.00".
    host().settings().decimalSeparator = ',';
    EXPECT_EQ(Degrees(12.5f, 1), "12,5\xB0");
}

} // namespace
