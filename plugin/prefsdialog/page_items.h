// What the preference pages do with their controls, by frame id: states, enabling, popups
// and numeric fields. Each helper does nothing (and reads as clear or 0) when the dialog
// manager's suite it needs was not acquired.
#pragma once

#include "hostapi/hostapi.h"

ItemRef PageItem(DialogRef dialog, int32_t id);

// Check boxes and radio buttons.
bool IsItemSet(DialogRef dialog, int32_t id);
void SetItem(DialogRef dialog, int32_t id, bool set);
void SetItemNotifyProc(DialogRef dialog, int32_t id, ADMItemNotifyProc proc);

void EnableItem(DialogRef dialog, int32_t id, bool enable);
// Every id from first to last, both included.
void EnableItems(DialogRef dialog, int32_t first, int32_t last, bool enable);

// Redraws an item at once (the readout preview).
void RedrawItem(DialogRef dialog, int32_t id);

// Fills a popup from a menu resource and selects the entry with entryId; false, and the
// popup shows what it showed before, when the menu has no such entry.
bool FillPopup(DialogRef dialog, int32_t id, int32_t menuId, int32_t entryId);
// The selected entry's 0-based index; -1 when none is selected.
int32_t SelectedEntryIndex(DialogRef dialog, int32_t id);

// Numeric fields. Set the precision and the number-to-text procedure before the value, so
// that the value is shown through them.
void SetFieldPrecision(DialogRef dialog, int32_t id, int32_t precision);
void SetFieldToText(DialogRef dialog, int32_t id, ADMItemFloatToTextProc proc);
// A plain field without units over minimum..maximum showing value.
void SetUpNumericField(DialogRef dialog, int32_t id, float minimum, float maximum, float value);
float FieldValue(DialogRef dialog, int32_t id);
int32_t FieldWholeValue(DialogRef dialog, int32_t id);

// Lets the dialog manager apply the notification first, so that a box has its new state;
// true when it was the person's own change.
bool TakeUserChange(ItemRef item, DialogNotifierRef notifier);
DialogRef DialogOf(ItemRef item);
int32_t ItemId(ItemRef item);
