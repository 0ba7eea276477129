#include "host/runtime/host.h"
#include "host/runtime/number_text.h"
#include "host/runtime/preference_store.h"
#include "tests/runtime/runtime_fixture.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

using doc::RulerUnits;

// One length with the way it is to be shown and the text expected.
struct Length {
    double points;
    RulerUnits units;
    int precision;
    char separator;
    const char* text;
};

// Printed in test names, so that they read as the text expected, not as bytes.
void PrintTo(const Length& test, std::ostream* out) {
    *out << test.points << " pt reads " << test.text;
}

class LengthText : public ::testing::TestWithParam<Length> {};

TEST_P(LengthText, ShowsTheUnitsNotation) {
    const Length& c = GetParam();
    EXPECT_EQ(lengthText(c.points, c.units, c.precision, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Units, LengthText,
    ::testing::Values(Length{72, RulerUnits::Inches, 3, '.', "1 in"},
                      Length{100, RulerUnits::Inches, 3, '.', "1.389 in"},
                      Length{100, RulerUnits::Inches, 3, ',', "1,389 in"},
                      Length{72, RulerUnits::Millimeters, 3, '.', "25.4 mm"},
                      Length{72, RulerUnits::Centimeters, 1, '.', "2.5 cm"},
                      Length{12.5, RulerUnits::Points, 3, '.', "12.5 pt"},
                      Length{100, RulerUnits::Pixels, 3, '.', "100 px"},
                      Length{18, RulerUnits::Picas, 3, '.', "1p6"},
                      Length{-54, RulerUnits::Picas, 3, '.', "-4p6"},
                      Length{-6, RulerUnits::Picas, 3, '.', "-0p6"},
                      Length{13.5, RulerUnits::Picas, 3, ',', "1p1,5"},
                      Length{0, RulerUnits::Picas, 3, '.', "0p0"},
                      Length{-0.0001, RulerUnits::Picas, 3, '.', "0p0"},
                      Length{40.0 / 3, RulerUnits::Picas, 4, '.', "1p1.3333"},
                      Length{100, RulerUnits::Centimeters, 3, '.', "3.528 cm"},
                      Length{-100, RulerUnits::Centimeters, 2, '.', "-3.53 cm"},
                      Length{0.0001, RulerUnits::Inches, 4, '.', "0 in"},
                      Length{-0.0001, RulerUnits::Inches, 4, '.', "0 in"},
                      Length{-0.0144, RulerUnits::Inches, 4, '.', "-0.0002 in"}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(RulerType, EachHostRulerTypeNamesItsUnits) {
    using U = RulerUnits;
    // Types 2 and 5 both mean points, so the mapping cannot be turned round. Numbers outside 0 to
    // 6 give no units, not a default.
    const std::pair<int32_t, std::optional<U>> types[] = {
        {0, U::Inches}, {1, U::Millimeters}, {2, U::Points},
        {3, U::Picas},  {4, U::Centimeters}, {5, U::Points},
        {6, U::Pixels}, {7, std::nullopt},   {-1, std::nullopt},
    };
    for (const auto& [type, units] : types)
        EXPECT_EQ(rulerUnitsFromType(type), units) << type;
}

TEST(NumberText, HasExactlyTheDecimalsAskedForRoundedAsPrintfDoes) {
    EXPECT_EQ(numberText(1.75, 2, '.'), "1.75");
    EXPECT_EQ(numberText(1.75, 2, ','), "1,75");
    // Unlike lengthText, this keeps trailing zeros.
    EXPECT_EQ(numberText(3, 3, '.'), "3.000");
    EXPECT_EQ(numberText(-108, 0, '.'), "-108");
    // 2.5 and 0.125 are exact in binary and so true ties, which go to the even digit: 2 and 0.12.
    EXPECT_EQ(numberText(2.5, 0, '.'), "2");
    EXPECT_EQ(numberText(0.125, 2, '.'), "0.12");
}

TEST(NumberText, ReadsNumbersWithEitherSeparatorAndNothingElse) {
    EXPECT_EQ(numberFromText("-108", '.'), -108);
    EXPECT_EQ(numberFromText(" 271 ", '.'), 271);
    EXPECT_EQ(numberFromText("1,5", ','), 1.5);
    // The point is read even where the comma is the separator.
    EXPECT_EQ(numberFromText("1.5", ','), 1.5);
    // The whole text must be a number: "1.5x" is refused, not read as 1.5.
    for (const char* text : {"", "abc", "1.5x", "<Others>", "-"})
        EXPECT_EQ(numberFromText(text, '.'), std::nullopt) << text;
}

// Through the suite: length-prefixed, in the document's units, at the host's precision.
TEST(UserSuite, RendersLengthsInTheCurrentUnitsAtTheHostsPrecision) {
    ensureApplication();
    Host host(HostOptions{});
    const void* table = nullptr;
    ASSERT_EQ(host.suites().acquire(kAIUserSuite, kAIUserSuiteVersion, &table), kNoErr);
    const auto& user = *static_cast<const AIUserSuite*>(table);
    // The first byte holds the length and the characters follow it, so the text is read by count
    // and not up to a zero.
    auto text = [](const unsigned char* prefixed) {
        return std::string(reinterpret_cast<const char*>(prefixed + 1), prefixed[0]);
    };
    // Room for the length byte and the 255 characters it can count at most.
    unsigned char out[256];

    host.preferences().put("", "rulerType", int32_t{3}); // no document: the host's picas
    ASSERT_EQ(user.LengthToText(18, out), kNoErr);
    EXPECT_EQ(text(out), "1p6");

    doc::Document* document = host.workspace().add(doc::Document::createBlank(100, 100));
    // The document's inches now go before the picas set in the host's preferences.
    document->setRulerUnits(RulerUnits::Inches);
    host.preferences().put("", "precision/userWithUnits", int32_t{1});
    ASSERT_EQ(user.LengthToText(100, out), kNoErr);
    // 100 / 72 = 1.389, with one decimal 1.4.
    EXPECT_EQ(text(out), "1.4 in");

    host.settings().decimalSeparator = ',';
    ASSERT_EQ(user.NumberToText(1.75f, 2, out), kNoErr);
    EXPECT_EQ(text(out), "1,75");
    float value = 0;
    // The length byte 4, then four characters. The hex escape ends at the minus sign, which is no
    // hex digit.
    ASSERT_EQ(user.TextToNumber(reinterpret_cast<const unsigned char*>("\x04-108"), &value),
              kNoErr);
    EXPECT_EQ(value, -108);
}

} // namespace
} // namespace gw::test
