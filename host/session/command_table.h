#pragma once
// The commands a session script can use. Each group of commands adds itself to the table in
// its own registration function; the runner calls every group once before the first line.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gw::session {

class Session;

// The words of a line after the command's name, quotes already removed.
using Arguments = std::vector<std::string>;

// What is wrong with a script line; the runner logs it with the line number and stops the run.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using CommandHandler = std::function<void(Session& session, const Arguments& args)>;
// Runs after every command, e.g. to paint what the command invalidated.
using AfterCommandHook = std::function<void(Session& session)>;

class CommandTable {
  public:
    // name is one word ("tick") or two ("dump prefs"); for a line, a two-word name is looked up
    // before a one-word one. Adding a name twice is a programming error and throws.
    void add(const std::string& name, CommandHandler handler);
    void afterEachCommand(AfterCommandHook hook);

    struct Match {
        const CommandHandler* handler;
        std::string name;
        Arguments args;
    };
    // The command the words of a line name, with the remaining words as its arguments.
    std::optional<Match> find(const std::vector<std::string>& words) const;
    std::vector<std::string> names() const;
    const std::vector<AfterCommandHook>& afterCommandHooks() const { return hooks_; }

  private:
    std::map<std::string, CommandHandler> commands_;
    std::vector<AfterCommandHook> hooks_;
};

// The groups. Each lives with the code it drives.
void registerRuntimeCommands(CommandTable& table);  // start, pref, host-pref, quit, tick, ...
void registerPaintingCommands(CommandTable& table); // draw, and painting what commands invalidate
void registerDialogCommands(CommandTable& table);   // dialog dump, dialog press, ...
void registerDocumentCommands(CommandTable& table); // open, new, view, select, save, ...
void registerToolCommands(CommandTable& table);     // tool, keys, move, down, up, click, ...

} // namespace gw::session
