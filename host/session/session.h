#pragma once
// What the commands of one session script work on: the host (once `start` has run), the
// options it starts with, and the line being run.

#include "host/runtime/host.h"
#include "host/runtime/preference_store.h"
#include "host/runtime/tool_events.h"
#include "host/session/command_table.h"

#include <QJsonObject>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw::session {

class Session {
  public:
    // defaultModule is loaded when the options name no module and no plug-ins folder.
    Session(HostOptions defaults, std::filesystem::path defaultModule = {});
    ~Session();

    // The running host; a ScriptError before `start` or after `quit`.
    Host& host();
    bool started() const { return host_ != nullptr; }
    bool hasQuit() const { return quit_; }

    // What `start` will use; commands before `start` adjust it.
    HostOptions& hostOptions() { return options_; }
    // Values put before `start`; they go into the store after it is read from its file.
    void seedPreference(const std::string& prefix, const std::string& key, PreferenceValue value);

    // Creates the host, loads its modules and sends Startup.
    void startHost();
    // Sends Shutdown, writes the preferences and unloads the modules; the store stays readable.
    void quitHost();
    // The store of the started host, also after `quit`.
    const PreferenceStore& preferences() const;

    // The tool's mouse and keys, kept for the session so a press lasts until its release.
    ToolEvents& toolEvents();

    int line() const { return line_; }
    void setLine(int line) { line_ = line; }

    void log(const QJsonObject& record);

  private:
    HostOptions options_;
    std::filesystem::path defaultModule_;
    std::vector<std::tuple<std::string, std::string, PreferenceValue>> seeds_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<ToolEvents> toolEvents_;
    bool quit_ = false;
    int line_ = 0;
};

// The current document; a ScriptError when none is open.
doc::Document& currentDocument(Session& session);

// A command that acts on the window behind a modal dialog, which takes no input while the
// dialog is open: the wrapped handler refuses with a ScriptError then.
CommandHandler outsideModalDialogs(CommandHandler handler);

} // namespace gw::session
