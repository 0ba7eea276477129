/*
 * Turns script text into numbered lists of words. parseScript() cuts the text at newlines and
 * passes each line to splitWords(), which walks it once with two flags; the first line it refuses
 * ends the parse with that line's number.
 */
#include "host/session/script.h"

#include <utility>

namespace gw::session {

std::variant<std::vector<std::string>, std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            // A quote starts a word even when nothing follows inside it, so "" gives an empty
            // word, and a"b c"d gives the single word ab cd.
            quoted = inWord = true;
        } else if (c == '#') {
            // A # ends the line in the middle of a word too: a#b gives a.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::string("a double quote is not closed");
    if (inWord) words.push_back(word);
    return words;
}

std::variant<std::vector<ScriptLine>, ScriptProblem> parseScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines are counted though they are dropped below, so numbers match the
        // file.
        ++number;
        auto words = splitWords(line);
        if (auto* problem = std::get_if<std::string>(&words))
            return ScriptProblem{number, *problem};
        auto& list = std::get<std::vector<std::string>>(words);
        if (!list.empty()) lines.push_back({number, std::move(list)});
    }
    return lines;
}

} // namespace gw::session
