/*
 * Translates the module's item calls into calls on Item: handles become references, integers
 * become bools and module text becomes QString, and results go back the other way. Null handles
 * are stopped here, through on() or an explicit test where a second pointer is involved, so Item's
 * methods always get a real object. The module reaches these functions only through the table from
 * itemSuite(), where each is wrapped in guarded or guardedValue.
 */
#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/module_text.h"
#include "host/runtime/suite_guard.h"

#include <cmath>

namespace gw::dialogs {
namespace {

// Every operation takes the item first; a null item does nothing and reads as empty.
template <class Result = void, class Action> Result on(ItemRef item, Action action) {
    // Result() is 0 for numbers, null for pointers and also valid for void, so setters and getters
    // share one template. Getters must name Result, because it defaults to void and cannot be
    // deduced from the action.
    if (!item) return Result();
    return action(*fromRef(item));
}

const char* GetItemType(ItemRef item) {
    return on<const char*>(item, [](Item& i) { return typeName(i.type()); });
}

void GetBoundsRect(ItemRef item, ViewRect* rect) {
    // With either pointer null the caller's rectangle keeps its old contents.
    if (item && rect) *rect = fromRef(item)->bounds();
}

void GetText(ItemRef item, char* text, int32_t maxLength) {
    // A null item still goes through the copy helper, with an empty value, so the buffer is
    // treated the same way as for an item without text.
    if (!item) return copyToModuleBuffer({}, text, maxLength);
    copyToModuleBuffer(toModuleText(fromRef(item)->text()), text, maxLength);
}

void SetText(ItemRef item, const char* text) {
    on(item, [text](Item& i) { i.setText(fromModuleText(text)); });
}

void Show(ItemRef item, int32_t show) {
    // Any nonzero number from the module counts as true, not just 1.
    on(item, [show](Item& i) { i.show(show != 0); });
}

void Enable(ItemRef item, int32_t enable) {
    on(item, [enable](Item& i) { i.enable(enable != 0); });
}

int32_t IsEnabled(ItemRef item) {
    // The bool converts to exactly 0 or 1.
    return on<int32_t>(item, [](Item& i) { return int32_t(i.isEnabled()); });
}

int32_t GetBooleanValue(ItemRef item) {
    return on<int32_t>(item, [](Item& i) { return int32_t(i.booleanValue()); });
}

void SetBooleanValue(ItemRef item, int32_t value) {
    on(item, [value](Item& i) { i.setBooleanValue(value != 0); });
}

float GetFloatValue(ItemRef item) {
    return on<float>(item, [](Item& i) { return i.floatValue(); });
}

void SetFloatValue(ItemRef item, float value) {
    on(item, [value](Item& i) { i.setFloatValue(value); });
}

void SetNotifyProc(ItemRef item, ADMItemNotifyProc proc) {
    on(item, [proc](Item& i) { i.setNotifyProc(proc); });
}

void DefaultNotify(ItemRef item, DialogNotifierRef notifier) {
    // Both handles are dereferenced into references, so both must be non-null before the call.
    if (item && notifier) fromRef(item)->defaultNotify(*fromRef(notifier));
}

void SetDrawProc(ItemRef item, ADMItemDrawProc proc) {
    on(item, [proc](Item& i) { i.setDrawProc(proc); });
}

void DefaultDraw(ItemRef item, DrawerRef drawer) {
    if (item && drawer) fromRef(item)->defaultDraw(*fromRef(drawer));
}

DialogRef GetDialog(ItemRef item) {
    // dialog() returns a reference, so the handle is null only when the item is.
    return on<DialogRef>(item, [](Item& i) { return toRef(&i.dialog()); });
}

void AddItem(ItemRef group, ItemRef item) {
    if (group && item) fromRef(group)->addMember(*fromRef(item));
}

ListRef GetList(ItemRef item) {
    // A null list passes through toRef as a null handle, which the list suite accepts and reads as
    // having no entries.
    return on<ListRef>(item, [](Item& i) { return toRef(i.list()); });
}

void SetMinFloatValue(ItemRef item, float value) {
    on(item, [value](Item& i) { i.setMinimum(value); });
}

void SetMaxFloatValue(ItemRef item, float value) {
    on(item, [value](Item& i) { i.setMaximum(value); });
}

// Fields show plain numbers; units are neither converted nor shown.
void SetUnits(ItemRef, int32_t) {}
void SetShowUnits(ItemRef, int32_t) {}

void SetPrecision(ItemRef item, int32_t precision) {
    on(item, [precision](Item& i) { i.setPrecision(precision); });
}

void SetFloatToTextProc(ItemRef item, ADMItemFloatToTextProc proc) {
    on(item, [proc](Item& i) { i.setFloatToTextProc(proc); });
}

// The unnamed string argument is ignored; the picture is identified by resourceID alone.
void SetPictureID(ItemRef item, int32_t resourceID, const char*) {
    on(item, [resourceID](Item& i) { i.setPicture(resourceID); });
}

void SetDisabledPictureID(ItemRef item, int32_t resourceID, const char*) {
    on(item, [resourceID](Item& i) { i.setDisabledPicture(resourceID); });
}

void SetItemStyle(ItemRef item, int32_t style) {
    on(item, [style](Item& i) { i.setStyle(style); });
}

int32_t GetIntValue(ItemRef item) {
    // lround takes halves away from zero, so 2.5 reads as 3 and -2.5 as -3, where a plain cast
    // would give 2 and -2.
    return on<int32_t>(item, [](Item& i) { return int32_t(std::lround(i.floatValue())); });
}

void SetIntValue(ItemRef item, int32_t value) {
    // The value is stored as a float, which holds whole numbers exactly up to 16,777,216; beyond
    // that, neighbours can merge.
    on(item, [value](Item& i) { i.setFloatValue(float(value)); });
}

int32_t IsVisible(ItemRef item) {
    return on<int32_t>(item, [](Item& i) { return int32_t(i.isVisible()); });
}

void Update(ItemRef item) {
    on(item, [](Item& i) { i.update(); });
}

int32_t GetID(ItemRef item) {
    return on<int32_t>(item, [](Item& i) { return int32_t(i.id()); });
}

} // namespace

// The table is built on the first call and kept in a static, so its address stays the same for
// every later caller.
const ADMItemSuite& itemSuite() {
    static const ADMItemSuite suite = [] {
        // Starts with null function pointers, so a function left unassigned below would be null
        // for the module. That is why even the two unit setters, which do nothing, have their
        // lines.
        ADMItemSuite s{};
        // guardedValue wraps the functions returning int32_t; the rest, GetFloatValue included,
        // use guarded.
        s.GetItemType = guarded<GetItemType>;
        s.GetBoundsRect = guarded<GetBoundsRect>;
        s.GetText = guarded<GetText>;
        s.SetText = guarded<SetText>;
        s.Show = guarded<Show>;
        s.Enable = guarded<Enable>;
        s.IsEnabled = guardedValue<IsEnabled>;
        s.GetBooleanValue = guardedValue<GetBooleanValue>;
        s.SetBooleanValue = guarded<SetBooleanValue>;
        s.GetFloatValue = guarded<GetFloatValue>;
        s.SetFloatValue = guarded<SetFloatValue>;
        s.SetNotifyProc = guarded<SetNotifyProc>;
        s.DefaultNotify = guarded<DefaultNotify>;
        s.SetDrawProc = guarded<SetDrawProc>;
        s.DefaultDraw = guarded<DefaultDraw>;
        s.GetDialog = guarded<GetDialog>;
        s.AddItem = guarded<AddItem>;
        s.GetList = guarded<GetList>;
        s.SetMinFloatValue = guarded<SetMinFloatValue>;
        s.SetMaxFloatValue = guarded<SetMaxFloatValue>;
        s.SetUnits = guarded<SetUnits>;
        s.SetShowUnits = guarded<SetShowUnits>;
        s.SetPrecision = guarded<SetPrecision>;
        s.SetFloatToTextProc = guarded<SetFloatToTextProc>;
        s.SetPictureID = guarded<SetPictureID>;
        s.SetDisabledPictureID = guarded<SetDisabledPictureID>;
        s.SetItemStyle = guarded<SetItemStyle>;
        s.GetIntValue = guardedValue<GetIntValue>;
        s.SetIntValue = guarded<SetIntValue>;
        s.IsVisible = guardedValue<IsVisible>;
        s.Update = guarded<Update>;
        s.GetID = guardedValue<GetID>;
        return s;
    }();
    return suite;
}

} // namespace gw::dialogs
