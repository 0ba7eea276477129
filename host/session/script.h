#pragma once
// A session script: one command per line, "#" starts a comment, words are separated by spaces
// and double quotes group words into one (the quotes are dropped).

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gw::session {

struct ScriptLine {
    int number = 0;                 // counted from 1
    std::vector<std::string> words; // never empty
};

// The words of one line, or what is wrong with it.
std::variant<std::vector<std::string>, std::string> splitWords(std::string_view line);

struct ScriptProblem {
    int line = 0;
    std::string text;
};

// The lines that hold a command, or the first line that cannot be split.
std::variant<std::vector<ScriptLine>, ScriptProblem> parseScript(std::string_view text);

} // namespace gw::session
