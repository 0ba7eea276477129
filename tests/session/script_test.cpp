#include "host/session/script.h"

#include <gtest/gtest.h>

namespace gw::session {
namespace {

struct Split {
    const char* what;
    const char* line;
    std::vector<std::string> words;
};

// Printed in test names, so that they read as the case, not as its bytes.
void PrintTo(const Split& test, std::ostream* out) {
    *out << test.what;
}

class SplitWords : public ::testing::TestWithParam<Split> {};

TEST_P(SplitWords, SeparatesBySpacesAndGroupsByQuotes) {
    auto words = splitWords(GetParam().line);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(words));
    EXPECT_EQ(std::get<std::vector<std::string>>(words), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWords,
    ::testing::Values(
        Split{"plain", "tick 3", {"tick", "3"}},
        Split{"quotedWithTab", "  tool   \"Gaugewren Tool\"\t", {"tool", "Gaugewren Tool"}},
        Split{"emptyAndHashInQuotes",
              "pref \"\" key text \"a # b\"",
              {"pref", "", "key", "text", "a # b"}},
        Split{"optionWithSpaces",
              "start --fail \"suite:AI Tool Suite\"",
              {"start", "--fail", "suite:AI Tool Suite"}},
        Split{"trailingComment", "about # shows the box", {"about"}},
        Split{"onlyAComment", "# only a comment", {}}, Split{"carriageReturn", "quit\r", {"quit"}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(ParseScript, NamesTheLineOfAnUnclosedQuote) {
    auto parsed = parseScript("start\n\n# note\ntool \"Gaugewren Tool\ntick\n");
    ASSERT_TRUE(std::holds_alternative<ScriptProblem>(parsed));
    // The empty line and the comment count, which puts the tool line at 4. The quote does not
    // carry on into the tick line.
    EXPECT_EQ(std::get<ScriptProblem>(parsed).line, 4);
    EXPECT_EQ(std::get<ScriptProblem>(parsed).text, "a double quote is not closed");
}

TEST(ParseScript, KeepsTheNumbersOfTheLinesThatHoldCommands) {
    auto parsed = parseScript("# demo\nstart\n\ntick 2\n");
    const auto& lines = std::get<std::vector<ScriptLine>>(parsed);
    // Only "start" and "tick 2" remain, still numbered 2 and 4 as in the text, so errors can point
    // to the right place.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"tick", "2"}));
}

} // namespace
} // namespace gw::session
