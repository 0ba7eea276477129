// The commands that drive the host itself: start and quit, preferences, time, notifications,
// About and reload, and dumps of what the host holds.
#include "host/runtime/faults.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/log.h"
#include "host/session/arguments.h"
#include "host/session/session.h"

#include <QJsonArray>

namespace gw::session {

namespace {

// Options come in pairs and are written straight into the session's options, on top of what is
// there. Each --module adds to the list, while a later --prefs or --plugins replaces the earlier
// value. When an option is refused, those before it stay set and the host is not started.
void start(Session& session, const Arguments& args) {
    HostOptions& options = session.hostOptions();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // A last word without a partner, as in "start --prefs", is refused here, before args[++i]
        // would read past the end.
        if (i + 1 >= args.size())
            throw ScriptError("usage: start [--prefs FILE] [--module FILE] [--plugins DIR] "
                              "[--fail WHAT]...");
        const std::string& value = args[++i];
        if (option == "--prefs")
            options.preferencesFile = value;
        else if (option == "--module")
            options.modules.push_back(value);
        else if (option == "--plugins")
            options.pluginsFolder = value;
        else if (option == "--fail") {
            if (auto problem = addFault(options.faults, value)) throw ScriptError(*problem);
        } else {
            throw ScriptError("unknown option " + option);
        }
    }
    session.startHost();
}

// The type is checked before the value, so a wrong TYPE is the error reported even when VALUE is
// wrong as well.
PreferenceValue preferenceValue(const std::string& type, const std::string& text) {
    const auto kind = typeFromName(type);
    if (!kind) throw ScriptError("TYPE must be bool, int, real or text, not \"" + type + "\"");
    switch (*kind) {
    case PreferenceType::Bool:
        return onOff(text, "a bool VALUE");
    case PreferenceType::Int:
        return wholeNumber(text, "an int VALUE");
    case PreferenceType::Real:
        return realNumber(text, "a real VALUE");
    case PreferenceType::Text:
        return text;
    }
    // Reached only by an enum value outside the cases above; it gives every path a return value.
    return text;
}

// Before start the value waits for the store; afterwards it goes straight in.
void putPreference(Session& session, const std::string& prefix, const Arguments& args,
                   std::size_t first) {
    // Reads three words from index first on: key, type and value. For "pref P K int 5" first is 1,
    // so they are K, int and 5; host-pref has no prefix word and passes 0. Callers must have
    // checked the count. Converting before the started() test reports a bad value at its own line,
    // not later at start.
    PreferenceValue value = preferenceValue(args[first + 1], args[first + 2]);
    if (!session.started()) return session.seedPreference(prefix, args[first], std::move(value));
    session.host().preferences().put(prefix, args[first], std::move(value));
}

void pref(Session& session, const Arguments& args) {
    expectArguments(args, 4, 4, "pref PREFIX KEY bool|int|real|text VALUE");
    putPreference(session, args[0], args, 1);
}

void hostPref(Session& session, const Arguments& args) {
    expectArguments(args, 3, 3, "host-pref KEY bool|int|real|text VALUE");
    putPreference(session, "", args, 0);
    // Before start there is no host to notify; the value then only waits among the seeds.
    if (session.started()) session.host().notify(kPreferenceChangedNotifier);
}

void quit(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "quit");
    session.quitHost();
}

void about(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "about");
    session.host().about();
}

// "tick 3" makes three calls of 60, not a single one of 180. "tick 0" advances nothing but still
// fails without a running host, because host() is asked before the loop.
void tick(Session& session, const Arguments& args) {
    expectArguments(args, 0, 1, "tick [N]");
    const int periods = args.empty() ? 1 : wholeNumber(args[0], "N");
    if (periods < 0) throw ScriptError("N must not be negative");
    Host& host = session.host();
    for (int i = 0; i < periods; ++i)
        host.advanceTime(60);
}

void notify(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "notify NAME");
    session.host().notify(args[0].c_str());
}

// A message with nothing but its head to every module, for callers and selectors no other
// command sends. Zeroed and as large as any message kind, so a handler reads no stray bytes.
void send(Session& session, const Arguments& args) {
    expectArguments(args, 2, 2, "send CALLER SELECTOR");
    union AnyMessage {
        SPMessageData head;
        ToolMessage tool;
        AnnotatorMessage annotation;
        TimerMessage timer;
        NotifierMessage notifier;
    };
    Host& host = session.host();
    for (const auto& module : host.modules()) {
        // A module without an entry point cannot receive a message and is passed over.
        if (!module->entry) continue;
        // Built anew for each module, so what one handler writes into its message does not show up
        // in the next one's.
        AnyMessage message{};
        host.send(*module, args[0].c_str(), args[1].c_str(), &message.head);
    }
}

void reload(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "reload");
    session.host().reload();
}

// Asks the session for the store instead of going through host(), so this dump still works after
// quit; dumpInfo() needs a host that is running.
void dumpPrefs(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "dump prefs");
    session.log({{"ev", "prefs"}, {"store", session.preferences().toJson()}});
}

void dumpInfo(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "dump info");
    QJsonObject values;
    // JSON keys are strings, so the number becomes text.
    for (const auto& [variable, value] : session.host().objects().infoValues)
        values.insert(QString::number(variable), loggable(value));
    session.log({{"ev", "info"}, {"values", values}});
}

} // namespace

// A name may have two words: handlers get only the words after the name, which is why "dump prefs"
// expects no arguments.
void registerRuntimeCommands(CommandTable& table) {
    table.add("start", start);
    table.add("pref", pref);
    table.add("host-pref", hostPref);
    table.add("quit", quit);
    table.add("about", about);
    table.add("tick", tick);
    table.add("notify", notify);
    table.add("reload", reload);
    table.add("send", send);
    table.add("dump prefs", dumpPrefs);
    table.add("dump info", dumpInfo);
}

} // namespace gw::session
