// The scale field's number-to-text procedure: six decimals with the trailing zeros dropped.
#include "prefsdialog/preference_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Calls FormatScaleText on a local buffer and returns the text it left there, so the table can
// compare plain strings. The length passed counts the terminating zero, and a call that has room
// must return 1. The starting text makes a call that writes nothing fail.
std::string ScaleText(float value, int32_t maxLength = 256) {
    char text[256] = "untouched";
    EXPECT_EQ(FormatScaleText(nullptr, value, text, maxLength), 1) << value;
    return text;
}

TEST(ScaleText, SixDecimalsWithoutTrailingZerosOrPoint) {
    const struct {
        const char* what;
        float value;
        const char* text;
    } cases[] = {
        {"a whole number loses its point", 5000, "5000"},
        {"a fraction keeps its digits", 0.25f, "0.25"},
        {"the smallest scale", 0.000001f, "0.000001"},
        {"the largest scale", 1000000, "1000000"},
        {"single precision shows in the sixth decimal", 1234.5678f, "1234.567749"},
        {"below the sixth decimal is zero", 0.0000004f, "0"},
        {"zeros inside the number stay", 100.05f, "100.050003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleText(c.value), c.text) << c.what;
}

// Trimming zeros without first finding a point would turn the cut "1000" into "1".
TEST(ScaleText, TextCutShortByItsBufferKeepsItsDigits) {
    // "1000000.000000" cut to four characters is no decimal text to trim.
    EXPECT_EQ(ScaleText(1000000, 5), "1000");
    // A length of 0 has no room even for the terminator, so the call returns 0 and must leave the
    // buffer as it was.
    char text[4] = "abc";
    EXPECT_EQ(FormatScaleText(nullptr, 5, text, 0), 0);
    EXPECT_STREQ(text, "abc");
}

} // namespace
