/*
 * Acts on the topmost modal dialog the way a person would. Each item action goes through reach(),
 * which finds the item, checks that it can be used and only then calls the matching user method. A
 * refusal carries its reason as text, and an empty ActionResult means the action was carried out.
 */
#include "host/runtime/dialogs/session_actions.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/log.h"

#include <algorithm>
#include <functional>

namespace gw::dialogs {
namespace {

ActionResult refused(std::string why) {
    return {std::move(why)};
}

std::string describeItem(const Dialog& dialog, int itemId) {
    return "item " + std::to_string(itemId) + " of dialog \"" + dialog.name() + "\"";
}

// Finds the item a person could act on, or says why there is none.
ActionResult reach(DialogManager& manager, int itemId, std::initializer_list<ItemType> kinds,
                   const char* wanted, const std::function<void(Item&)>& act) {
    // Only the topmost modal dialog is considered, so items of a dialog beneath it cannot be
    // reached.
    Dialog* dialog = manager.topmostModal();
    if (!dialog) return refused("no dialog is open");
    Item* item = dialog->item(itemId);
    if (!item)
        return refused("dialog \"" + dialog->name() + "\" has no item " + std::to_string(itemId));
    // The kind is tested before visibility and enabling, so a hidden check box asked to act as a
    // button is refused for its kind.
    if (std::find(kinds.begin(), kinds.end(), item->type()) == kinds.end())
        return refused(describeItem(*dialog, itemId) + " is a " + logKind(item->type()) +
                       ", not a " + wanted);
    if (!item->isVisible()) return refused(describeItem(*dialog, itemId) + " is hidden");
    if (!item->isEnabled()) return refused(describeItem(*dialog, itemId) + " is disabled");
    act(*item);
    return {};
}

} // namespace

ActionResult dumpDialog(DialogManager& manager) {
    Dialog* dialog = manager.topmostModal();
    if (!dialog) return refused("no dialog is open");
    QJsonObject record = dialog->record();
    // Marks the record as made on request before it is logged; the rendering of the dialog follows
    // it.
    record["when"] = "dump";
    ObservationLog::record(record);
    manager.renderForLog(*dialog);
    return {};
}

ActionResult checkItem(DialogManager& manager, int itemId, bool on) {
    // A person can only click a box into the other state.
    return reach(manager, itemId, {ItemType::CheckBox}, "check box", [on](Item& item) {
        // If the box is already in the wanted state, the action succeeds without a click.
        if (item.booleanValue() != on) item.userCheck(on);
    });
}

ActionResult chooseRadio(DialogManager& manager, int itemId) {
    return reach(manager, itemId, {ItemType::RadioButton}, "radio button",
                 [](Item& item) { item.userChoose(); });
}

ActionResult choosePopupEntry(DialogManager& manager, int itemId, int index) {
    Dialog* dialog = manager.topmostModal();
    Item* popup = dialog ? dialog->item(itemId) : nullptr;
    // The index is checked here because the action given to reach() cannot refuse. With 3 entries,
    // 0 to 2 are accepted and 3 is not. A missing dialog, item or list falls through, so that
    // reach() gives the reason.
    if (popup && popup->list() && (index < 0 || index >= popup->list()->count()))
        return refused(describeItem(*dialog, itemId) + " has " +
                       std::to_string(popup->list()->count()) + " entries; there is no index " +
                       std::to_string(index));
    return reach(manager, itemId, {ItemType::Popup}, "popup list",
                 [index](Item& item) { item.userSelect(index); });
}

ActionResult enterValue(DialogManager& manager, int itemId, double value) {
    return reach(manager, itemId, {ItemType::NumericField}, "numeric field",
                 [value](Item& item) { item.userEnter(value); });
}

ActionResult pressItem(DialogManager& manager, int itemId) {
    // All three button kinds count as a button here, the same set that isPushButton accepts.
    return reach(manager, itemId,
                 {ItemType::PushButton, ItemType::DefaultButton, ItemType::CancelButton}, "button",
                 [](Item& item) { item.userPress(); });
}

} // namespace gw::dialogs
