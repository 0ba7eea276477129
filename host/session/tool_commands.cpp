// The commands that drive the current tool as a person would: choosing it, the modifier keys,
// the cursor and the button, and the tool's keys. They go through ToolEvents, as the window does.
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/tool_events.h"
#include "host/session/arguments.h"
#include "host/session/session.h"

namespace gw::session {

namespace {

// currentDocument() throws when nothing is open, so front() is reached only with a document; the
// commands act on its first view, whichever others exist.
doc::DocumentView& firstView(Session& session) {
    return *currentDocument(session).views().front();
}

// `move 10 20` gives {10, 20}. Callers parse before they look for a document, so a wrong argument
// is reported ahead of a missing document.
doc::ViewPoint pixel(const Arguments& args, const char* usage) {
    expectArguments(args, 2, 2, usage);
    return {wholeNumber(args[0], "H"), wholeNumber(args[1], "V")};
}

// Ends the line with an error instead of returning null, so callers may use the result unchecked.
Tool& toolNamed(Session& session, const std::string& name) {
    Tool* tool = session.host().objects().toolNamed(name);
    if (!tool) throw ScriptError("no tool is named \"" + name + "\"");
    return *tool;
}

void chooseTool(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "tool NAME");
    session.toolEvents().choose(&toolNamed(session, args[0]));
}

// Sets the whole state rather than adding to it: `keys shift` followed by `keys alt` leaves only
// alt down, and `keys` alone releases both. The words are checked before the host is touched, so a
// wrong one changes nothing.
void keys(Session& session, const Arguments& args) {
    int32_t bits = 0;
    for (const std::string& key : args) {
        if (key == "shift")
            bits |= kShiftKey;
        else if (key == "alt")
            bits |= kAltKey;
        else
            throw ScriptError("keys takes shift and alt, not \"" + key + "\"");
    }
    Host& host = session.host();
    if (bits == host.modifiers()) return;
    host.setModifiers(bits);
    // Behind a modal dialog the window hears no keys.
    if (host.hasDialogs() && host.dialogs().topmostModal()) return;
    // With no document there is no view to hand the tool; the modifiers set above still hold for
    // later lines.
    if (doc::Document* document = host.workspace().current())
        session.toolEvents().keysChanged(*document->views().front());
}

void move(Session& session, const Arguments& args) {
    const doc::ViewPoint at = pixel(args, "move H V");
    session.toolEvents().move(firstView(session), at);
}

void down(Session& session, const Arguments& args) {
    const doc::ViewPoint at = pixel(args, "down H V");
    session.toolEvents().down(firstView(session), at);
}

void up(Session& session, const Arguments& args) {
    const doc::ViewPoint at = pixel(args, "up H V");
    session.toolEvents().up(firstView(session), at);
}

void click(Session& session, const Arguments& args) {
    const doc::ViewPoint at = pixel(args, "click H V");
    ToolEvents& events = session.toolEvents();
    doc::DocumentView& view = firstView(session);
    events.down(view, at);
    events.up(view, at);
}

// The options of the current tool when it is a module's, else of the Gaugewren Tool.
void editOptions(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "edit-options");
    ToolEvents& events = session.toolEvents();
    Tool* tool = events.current();
    // A null owner marks a tool that is no module's. If the Gaugewren Tool is missing as well, the
    // line ends with an error.
    if (!tool || !tool->owner) tool = &toolNamed(session, "Gaugewren Tool");
    events.editOptions(tool);
}

void increaseDiameter(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "increase-diameter");
    session.toolEvents().increaseDiameter();
}

} // namespace

void registerToolCommands(CommandTable& table) {
    table.add("tool", outsideModalDialogs(chooseTool));
    // Unwrapped, unlike the rest: modifiers can change while a modal dialog is open, and the
    // handler itself keeps that from the tool.
    table.add("keys", keys);
    table.add("move", outsideModalDialogs(move));
    table.add("down", outsideModalDialogs(down));
    table.add("up", outsideModalDialogs(up));
    table.add("click", outsideModalDialogs(click));
    table.add("edit-options", outsideModalDialogs(editOptions));
    table.add("increase-diameter", outsideModalDialogs(increaseDiameter));
}

} // namespace gw::session
