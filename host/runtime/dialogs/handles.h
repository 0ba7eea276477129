/*
 * Casts between the module's opaque references and the host's own pointers, in both directions.
 * The overload is picked by static type alone and nothing is looked up, so null stays null and a
 * reference to a destroyed object turns back into a dangling pointer. Ownership never changes
 * hands here.
 */
#pragma once
// The opaque handles the module holds are pointers to the host's own objects.

#include "hostapi/types.h"

namespace gw::dialogs {

// Forward declarations are enough, because reinterpret_cast between pointers needs no complete
// type.
class Dialog;
class Item;
class PopupList;
class Drawer;
struct Entry;
struct Icon;
struct Notifier;

inline DialogRef toRef(Dialog* dialog) {
    return reinterpret_cast<DialogRef>(dialog);
}
inline ItemRef toRef(Item* item) {
    return reinterpret_cast<ItemRef>(item);
}
inline ListRef toRef(PopupList* list) {
    return reinterpret_cast<ListRef>(list);
}
inline EntryRef toRef(Entry* entry) {
    return reinterpret_cast<EntryRef>(entry);
}
inline DrawerRef toRef(Drawer* drawer) {
    return reinterpret_cast<DrawerRef>(drawer);
}
inline IconRef toRef(Icon* icon) {
    return reinterpret_cast<IconRef>(icon);
}
// reinterpret_cast cannot drop const, so const_cast does it first; the matching fromRef gives a
// const pointer back.
inline DialogNotifierRef toRef(const Notifier* notifier) {
    return reinterpret_cast<DialogNotifierRef>(const_cast<Notifier*>(notifier));
}

inline Dialog* fromRef(DialogRef ref) {
    return reinterpret_cast<Dialog*>(ref);
}
inline Item* fromRef(ItemRef ref) {
    return reinterpret_cast<Item*>(ref);
}
inline PopupList* fromRef(ListRef ref) {
    return reinterpret_cast<PopupList*>(ref);
}
inline Entry* fromRef(EntryRef ref) {
    return reinterpret_cast<Entry*>(ref);
}
inline Drawer* fromRef(DrawerRef ref) {
    return reinterpret_cast<Drawer*>(ref);
}
inline Icon* fromRef(IconRef ref) {
    return reinterpret_cast<Icon*>(ref);
}
inline const Notifier* fromRef(DialogNotifierRef ref) {
    return reinterpret_cast<const Notifier*>(ref);
}

} // namespace gw::dialogs
