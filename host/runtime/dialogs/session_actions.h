#pragma once
// What a session script does to the dialog a user would face now: the innermost open modal
// dialog. Each action goes through the item's notification exactly as a click or an entry
// by a person would. An action a person could not do (no dialog open, no such item, an item
// of another kind, disabled or hidden, a popup index past its entries) is refused with a
// text that says why, and nothing happens.
//
// A dialog opened from a script line runs its own event loop inside that line. To go on with
// the script meanwhile, install DialogManager::setModalHook: it is called from inside the
// loop as soon as the dialog is up, and the script's next lines can run from there until one
// of them closes it (modalDepth() drops).

#include <string>

namespace gw {
class DialogManager;
}

namespace gw::dialogs {

struct ActionResult {
    std::string error; // empty when the action was done
    bool ok() const { return error.empty(); }
};

// Writes the open dialog's "dialog" record, and draws it once off screen so that its draw
// procedures write their "draw" records under its name.
ActionResult dumpDialog(DialogManager& manager);
ActionResult checkItem(DialogManager& manager, int itemId, bool on);
ActionResult chooseRadio(DialogManager& manager, int itemId);
ActionResult choosePopupEntry(DialogManager& manager, int itemId, int index);
ActionResult enterValue(DialogManager& manager, int itemId, double value);
ActionResult pressItem(DialogManager& manager, int itemId);

} // namespace gw::dialogs
