// The commands that act on the open modal dialog by item id, as a person would.
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/session_actions.h"
#include "host/session/arguments.h"
#include "host/session/session.h"

namespace gw::session {

namespace {

// Every command here reaches the dialogs through this check, so a host without a dialog manager
// stops the script with a message.
DialogManager& dialogsOf(Session& session) {
    Host& host = session.host();
    if (!host.hasDialogs()) throw ScriptError("this host has no dialog manager");
    return host.dialogs();
}

// The dialog actions hand back their failure as a value. Each call has to be wrapped in this, or a
// refused action would go unnoticed and the script would run on.
void check(const dialogs::ActionResult& result) {
    if (!result.ok()) throw ScriptError(result.error);
}

void dump(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "dialog dump");
    check(dialogs::dumpDialog(dialogsOf(session)));
}

void checkBox(Session& session, const Arguments& args) {
    expectArguments(args, 2, 2, "dialog check ID on|off");
    // The count is checked before args is indexed. A word that is no number or no switch throws
    // while the arguments are read, before the action runs.
    check(dialogs::checkItem(dialogsOf(session), wholeNumber(args[0], "ID"),
                             onOff(args[1], "the state")));
}

void radio(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "dialog radio ID");
    check(dialogs::chooseRadio(dialogsOf(session), wholeNumber(args[0], "ID")));
}

void popup(Session& session, const Arguments& args) {
    expectArguments(args, 2, 2, "dialog popup ID INDEX");
    check(dialogs::choosePopupEntry(dialogsOf(session), wholeNumber(args[0], "ID"),
                                    wholeNumber(args[1], "INDEX")));
}

void value(Session& session, const Arguments& args) {
    expectArguments(args, 2, 2, "dialog value ID NUMBER");
    // Unlike IDs and popup indexes, the entered value may have a fraction.
    check(dialogs::enterValue(dialogsOf(session), wholeNumber(args[0], "ID"),
                              realNumber(args[1], "NUMBER")));
}

void press(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "dialog press ID");
    check(dialogs::pressItem(dialogsOf(session), wholeNumber(args[0], "ID")));
}

} // namespace

// These handlers are added without the outsideModalDialogs wrapper that document commands use,
// since they have to work while a dialog is open.
void registerDialogCommands(CommandTable& table) {
    table.add("dialog dump", dump);
    table.add("dialog check", checkBox);
    table.add("dialog radio", radio);
    table.add("dialog popup", popup);
    table.add("dialog value", value);
    table.add("dialog press", press);
}

} // namespace gw::session
