/*
 * Provides two function tables, one for popup lists and one for their entries. Entry handles come
 * from the list functions and find their way back to the list through Entry::list. SetMenuID
 * destroys the old entries when it succeeds, so handles obtained before it must be fetched again.
 */
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/dialogs/popup_list.h"
#include "host/runtime/suite_guard.h"

#include <QtDebug>

namespace gw::dialogs {
namespace {

void SetMenuID(ListRef list, int32_t menuResourceID) {
    // A null list ends the test early and stays silent; the warning is only for a menu that could
    // not be found.
    if (list && !fromRef(list)->fillFromMenu(menuResourceID))
        qWarning("popup list: the module has no menu %d", menuResourceID);
}

EntryRef FindEntry(ListRef list, int32_t entryID) {
    return list ? toRef(fromRef(list)->find(entryID)) : nullptr;
}

EntryRef GetActiveEntry(ListRef list) {
    return list ? toRef(fromRef(list)->active()) : nullptr;
}

int32_t NumberOfEntries(ListRef list) {
    return list ? fromRef(list)->count() : 0;
}

EntryRef IndexEntry(ListRef list, int32_t index) {
    // An index outside the list gives null from at(), and so a null handle.
    return list ? toRef(fromRef(list)->at(index)) : nullptr;
}

void Select(EntryRef entry, int32_t select) {
    // The entry knows its own list, so the module passes no list handle.
    if (entry) fromRef(entry)->list->select(*fromRef(entry), select != 0);
}

// No entry has no place in its list.
int32_t GetIndex(EntryRef entry) {
    return entry ? fromRef(entry)->index : -1;
}

int32_t GetID(EntryRef entry) {
    return entry ? fromRef(entry)->id : 0;
}

} // namespace

const ADMListSuite& listSuite() {
    static const ADMListSuite suite = [] {
        ADMListSuite s{};
        s.SetMenuID = guarded<SetMenuID>;
        s.FindEntry = guarded<FindEntry>;
        s.GetActiveEntry = guarded<GetActiveEntry>;
        s.NumberOfEntries = guardedValue<NumberOfEntries>;
        s.IndexEntry = guarded<IndexEntry>;
        return s;
    }();
    return suite;
}

const ADMEntrySuite& entrySuite() {
    static const ADMEntrySuite suite = [] {
        ADMEntrySuite s{};
        s.Select = guarded<Select>;
        s.GetIndex = guardedValue<GetIndex>;
        s.GetID = guardedValue<GetID>;
        return s;
    }();
    return suite;
}

} // namespace gw::dialogs
