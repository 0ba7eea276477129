/*
 * Maps command names to handlers and picks the handler for a line already split into words.
 */
#include "host/session/command_table.h"

namespace gw::session {

void CommandTable::add(const std::string& name, CommandHandler handler) {
    // emplace keeps the existing entry when the name is taken and reports false.
    if (!commands_.emplace(name, std::move(handler)).second)
        throw std::logic_error("session command \"" + name + "\" is added twice");
}

void CommandTable::afterEachCommand(AfterCommandHook hook) {
    hooks_.push_back(std::move(hook));
}

std::optional<CommandTable::Match> CommandTable::find(const std::vector<std::string>& words) const {
    if (words.empty()) return std::nullopt;
    if (words.size() >= 2) {
        const std::string twoWords = words[0] + " " + words[1];
        // The words "dump", "prefs", "x" match "dump prefs" with "x" as the argument. The handler
        // pointer refers into commands_, so a Match must not outlive the table.
        if (auto it = commands_.find(twoWords); it != commands_.end())
            return Match{&it->second, twoWords, Arguments(words.begin() + 2, words.end())};
    }
    if (auto it = commands_.find(words[0]); it != commands_.end())
        return Match{&it->second, words[0], Arguments(words.begin() + 1, words.end())};
    return std::nullopt;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> result;
    for (const auto& [name, handler] : commands_)
        result.push_back(name);
    return result;
}

} // namespace gw::session
