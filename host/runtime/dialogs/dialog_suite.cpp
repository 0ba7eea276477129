/*
 * Provides the table of dialog functions that modules call, turning handles into Dialog objects
 * and back. Making, running and destroying a dialog goes through the current manager, which owns
 * it; the other functions call the dialog directly and, given a null handle, do nothing or return
 * null. dialogSuite() fills the table on its first call, with each function wrapped by a guard.
 */
#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/suite_guard.h"

#include <QtDebug>

namespace gw::dialogs {
namespace {

// The style and options arguments have no effect. The result is null without a manager, just as
// when the template is absent or the init procedure fails.
DialogRef Create(PluginRef self, const char* name, int32_t resourceID, int32_t /*style*/,
                 ADMDialogInitProc init, void* userData, int32_t /*options*/) {
    DialogManager* manager = DialogManager::current();
    return manager ? toRef(manager->create(self, name, resourceID, init, userData)) : nullptr;
}

// Blocks until the dialog's loop ends. A missing manager gives -1, the same value as a dialog that
// could not be made, so a caller cannot tell the two apart.
int32_t Modal(PluginRef self, const char* name, int32_t resourceID, int32_t /*style*/,
              ADMDialogInitProc init, void* userData, int32_t /*options*/) {
    DialogManager* manager = DialogManager::current();
    return manager ? manager->runModal(self, name, resourceID, init, userData) : -1;
}

// A dialog that is still in its modal loop is only told to end it; the object goes later, when
// runModal() has its result.
void Destroy(DialogRef dialog) {
    if (DialogManager* manager = DialogManager::current()) manager->destroy(fromRef(dialog));
}

void Move(DialogRef dialog, int32_t h, int32_t v) {
    if (dialog) fromRef(dialog)->move(h, v);
}

// An itemID of -1 asks for the first item and is not looked up as an id. Passing the result on to
// GetNextItem walks through the rest.
ItemRef GetItem(DialogRef dialog, int32_t itemID) {
    if (!dialog) return nullptr;
    Dialog* d = fromRef(dialog);
    return toRef(itemID == -1 ? d->firstItem() : d->item(itemID));
}

ItemRef GetNextItem(DialogRef dialog, ItemRef item) {
    return dialog && item ? toRef(fromRef(dialog)->nextItem(fromRef(item))) : nullptr;
}

// Items made at run time get no init procedure: none of them has anything to set up.
ItemRef CreateItem(DialogRef dialog, int32_t itemID, const char* itemType,
                   const ViewRect* boundsRect, ADMDialogInitProc /*init*/, void* /*userData*/,
                   int32_t /*options*/) {
    if (!dialog || !itemType) return nullptr;
    const auto type = typeFromName(itemType);
    if (!type) {
        qWarning("dialog \"%s\": no item type \"%s\" for item %d", fromRef(dialog)->name().c_str(),
                 itemType, itemID);
        return nullptr;
    }
    // Without bounds the item starts as an empty rectangle at the origin.
    const ViewRect bounds = boundsRect ? *boundsRect : ViewRect{0, 0, 0, 0};
    return toRef(fromRef(dialog)->createItem(itemID, *type, bounds));
}

void DestroyItem(DialogRef dialog, ItemRef item) {
    if (dialog && item) fromRef(dialog)->destroyItem(fromRef(item));
}

void SetDrawProc(DialogRef dialog, ADMDialogDrawProc proc) {
    if (dialog) fromRef(dialog)->setDrawProc(proc);
}

void DefaultDraw(DialogRef dialog, DrawerRef drawer) {
    if (dialog && drawer) fromRef(dialog)->defaultDraw(*fromRef(drawer));
}

PluginRef GetPluginRef(DialogRef dialog) {
    return dialog ? fromRef(dialog)->plugin() : nullptr;
}

void Update(DialogRef dialog) {
    if (dialog) fromRef(dialog)->update();
}

void* GetUserData(DialogRef dialog) {
    return dialog ? fromRef(dialog)->userData() : nullptr;
}

void EndModal(DialogRef dialog, int32_t result) {
    if (dialog) fromRef(dialog)->endModal(result);
}

} // namespace

const ADMDialogSuite& dialogSuite() {
    static const ADMDialogSuite suite = [] {
        // Value-initialised, so an entry that is not assigned below stays null.
        ADMDialogSuite s{};
        s.Create = guarded<Create>;
        s.Modal = guardedValue<Modal>;
        s.Destroy = guarded<Destroy>;
        s.Move = guarded<Move>;
        s.GetItem = guarded<GetItem>;
        s.GetNextItem = guarded<GetNextItem>;
        s.CreateItem = guarded<CreateItem>;
        s.DestroyItem = guarded<DestroyItem>;
        s.SetDrawProc = guarded<SetDrawProc>;
        s.DefaultDraw = guarded<DefaultDraw>;
        s.GetPluginRef = guarded<GetPluginRef>;
        s.Update = guarded<Update>;
        s.GetUserData = guarded<GetUserData>;
        s.EndModal = guarded<EndModal>;
        return s;
    }();
    return suite;
}

} // namespace gw::dialogs
