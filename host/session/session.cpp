/*
 * Holds the one host of a script run and controls access to it. Options and preferences set
 * beforehand are collected and handed over in startHost(). From then until quitHost(), host()
 * gives out the running host; outside that span it throws. The host object is kept after quitting,
 * so its preferences can still be read.
 */
#include "host/session/session.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/log.h"

namespace gw::session {

Session::Session(HostOptions defaults, std::filesystem::path defaultModule)
    : options_(std::move(defaults)), defaultModule_(std::move(defaultModule)) {}

// Members are destroyed in reverse order of declaration, so the tool events go before the host
// they were built on.
Session::~Session() = default;

Host& Session::host() {
    if (!host_) throw ScriptError("the host is not started yet: run start first");
    if (quit_) throw ScriptError("the host has quit");
    return *host_;
}

void Session::seedPreference(const std::string& prefix, const std::string& key,
                             PreferenceValue value) {
    seeds_.emplace_back(prefix, key, std::move(value));
}

void Session::startHost() {
    if (host_) throw ScriptError("the host is started already");
    if (options_.modules.empty() && options_.pluginsFolder.empty() && !defaultModule_.empty())
        options_.modules.push_back(defaultModule_);
    host_ = std::make_unique<Host>(options_);
    // Put in between construction and start(), so the values are in the store by the time start()
    // runs.
    for (auto& [prefix, key, value] : seeds_)
        host_->preferences().put(prefix, key, value);
    seeds_.clear();
    host_->start();
}

ToolEvents& Session::toolEvents() {
    if (!toolEvents_) toolEvents_ = std::make_unique<ToolEvents>(host());
    return *toolEvents_;
}

// host() makes a second quit an error. quit_ is set only once quit() has returned, so one that
// throws does not count.
void Session::quitHost() {
    host().quit();
    quit_ = true;
}

const PreferenceStore& Session::preferences() const {
    if (!host_) throw ScriptError("the host is not started yet: run start first");
    return host_->preferences();
}

void Session::log(const QJsonObject& record) {
    ObservationLog::record(record);
}

doc::Document& currentDocument(Session& session) {
    doc::Document* document = session.host().workspace().current();
    if (!document) throw ScriptError("no document is open");
    return *document;
}

// The test is made each time the command runs, not at registration. Before start and after quit it
// is skipped, which leaves it to the wrapped handler to meet the error from host().
CommandHandler outsideModalDialogs(CommandHandler handler) {
    return [handler = std::move(handler)](Session& session, const Arguments& args) {
        if (session.started() && !session.hasQuit() && session.host().hasDialogs())
            if (const auto* dialog = session.host().dialogs().topmostModal())
                throw ScriptError("the dialog \"" + dialog->name() +
                                  "\" is open: the window takes no input until it closes");
        handler(session, args);
    };
}

} // namespace gw::session
