// The preference pages' way with their controls.
#include "prefsdialog/page_items.h"

#include "shell/suites.h"

// Wraps the dialog manager's suites so that page code can work with a dialog and an id instead of
// item pointers. PageItem turns the id into an item, and the other helpers pass that item to the
// item suite. Each suite pointer is tested before use, and a helper without its suite returns a
// neutral value or does nothing. The notification helpers at the end start from an item instead,
// and TakeUserChange has to come first in a procedure that goes on to read the new state.
ItemRef PageItem(DialogRef dialog, int32_t id) {
    return sADMDialog != nullptr ? sADMDialog->GetItem(dialog, id) : nullptr;
}

bool IsItemSet(DialogRef dialog, int32_t id) {
    return sADMItem != nullptr && sADMItem->GetBooleanValue(PageItem(dialog, id)) != 0;
}

void SetItem(DialogRef dialog, int32_t id, bool set) {
    if (sADMItem != nullptr) sADMItem->SetBooleanValue(PageItem(dialog, id), set ? 1 : 0);
}

void SetItemNotifyProc(DialogRef dialog, int32_t id, ADMItemNotifyProc proc) {
    if (sADMItem != nullptr) sADMItem->SetNotifyProc(PageItem(dialog, id), proc);
}

void EnableItem(DialogRef dialog, int32_t id, bool enable) {
    if (sADMItem != nullptr) sADMItem->Enable(PageItem(dialog, id), enable ? 1 : 0);
}

void EnableItems(DialogRef dialog, int32_t first, int32_t last, bool enable) {
    for (int32_t id = first; id <= last; ++id)
        EnableItem(dialog, id, enable);
}

void RedrawItem(DialogRef dialog, int32_t id) {
    if (sADMItem != nullptr) sADMItem->Update(PageItem(dialog, id));
}

bool FillPopup(DialogRef dialog, int32_t id, int32_t menuId, int32_t entryId) {
    if (sADMItem == nullptr || sADMList == nullptr) return false;
    const ListRef list = sADMItem->GetList(PageItem(dialog, id));
    if (list == nullptr) return false;
    // The menu has to be attached before the search, since the entries come from it.
    sADMList->SetMenuID(list, menuId);
    const EntryRef entry = sADMList->FindEntry(list, entryId);
    if (entry == nullptr || sADMEntry == nullptr) return false;
    sADMEntry->Select(entry, 1);
    return true;
}

int32_t SelectedEntryIndex(DialogRef dialog, int32_t id) {
    // -1 stands for a missing suite, list or selection alike, so it must be ruled out before the
    // result is used as an index.
    if (sADMItem == nullptr || sADMList == nullptr || sADMEntry == nullptr) return -1;
    const ListRef list = sADMItem->GetList(PageItem(dialog, id));
    const EntryRef entry = list != nullptr ? sADMList->GetActiveEntry(list) : nullptr;
    return entry != nullptr ? sADMEntry->GetIndex(entry) : -1;
}

void SetFieldPrecision(DialogRef dialog, int32_t id, int32_t precision) {
    if (sADMItem != nullptr) sADMItem->SetPrecision(PageItem(dialog, id), precision);
}

void SetFieldToText(DialogRef dialog, int32_t id, ADMItemFloatToTextProc proc) {
    if (sADMItem != nullptr) sADMItem->SetFloatToTextProc(PageItem(dialog, id), proc);
}

void SetUpNumericField(DialogRef dialog, int32_t id, float minimum, float maximum, float value) {
    if (sADMItem == nullptr) return;
    const ItemRef field = PageItem(dialog, id);
    sADMItem->SetUnits(field, 0);
    sADMItem->SetShowUnits(field, 0);
    // Both limits are in place before the value arrives.
    sADMItem->SetMinFloatValue(field, minimum);
    sADMItem->SetMaxFloatValue(field, maximum);
    sADMItem->SetFloatValue(field, value);
}

float FieldValue(DialogRef dialog, int32_t id) {
    return sADMItem != nullptr ? sADMItem->GetFloatValue(PageItem(dialog, id)) : 0.0f;
}

int32_t FieldWholeValue(DialogRef dialog, int32_t id) {
    // A result of 0 can also mean a missing suite, even for a field whose minimum is above 0.
    return sADMItem != nullptr ? sADMItem->GetIntValue(PageItem(dialog, id)) : 0;
}

bool TakeUserChange(ItemRef item, DialogNotifierRef notifier) {
    if (sADMItem == nullptr) return false;
    // The default handling runs for other kinds of notification too, before they are turned away
    // with false. A caller must therefore not run it a second time.
    sADMItem->DefaultNotify(item, notifier);
    return sADMNotifier != nullptr &&
           sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier) != 0;
}

DialogRef DialogOf(ItemRef item) {
    return sADMItem != nullptr ? sADMItem->GetDialog(item) : nullptr;
}

int32_t ItemId(ItemRef item) {
    return sADMItem != nullptr ? sADMItem->GetID(item) : 0;
}
