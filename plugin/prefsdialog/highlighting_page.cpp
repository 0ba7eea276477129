// The Highlighting page: when the snapped cursor is highlighted, its ring style, and the path
// direction arrows.
#include "prefsdialog/page_items.h"
#include "prefsdialog/preference_pages.h"

#include "shell/plugin_globals.h"

namespace {

enum HighlightingItem : int32_t {
    kWithSmartGuides = 32,
    kWithoutSmartGuides = 33,
    kOnSegments = 34,
    kFirstRingButton = 36, // one radio button per ring style
    kShowArrows = 41,
    kKeepArrows = 42,
    kKeepArrowsSecondLine = 43,
};

constexpr int32_t kRingStyleCount = 4;

// Each rule follows its box's new state, so it cannot drift out of step with it.
void EnableOnSegments(DialogRef dialog) {
    EnableItem(dialog, kOnSegments, IsItemSet(dialog, kWithoutSmartGuides));
}

void EnableKeepArrows(DialogRef dialog) {
    EnableItems(dialog, kKeepArrows, kKeepArrowsSecondLine, IsItemSet(dialog, kShowArrows));
}

void OnSnapWithoutGuides(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier)) EnableOnSegments(DialogOf(item));
}

void OnShowArrows(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier)) EnableKeepArrows(DialogOf(item));
}

} // namespace

void InitHighlightingPage(DialogRef dialog) {
    const Settings& s = globals->settings;
    SetItem(dialog, kWithSmartGuides, (s.ring_mode & kRingWithSmartGuides) != 0);
    SetItemNotifyProc(dialog, kWithoutSmartGuides, OnSnapWithoutGuides);
    SetItem(dialog, kWithoutSmartGuides, (s.ring_mode & kRingWithoutSmartGuides) != 0);
    EnableOnSegments(dialog);
    SetItem(dialog, kOnSegments, (s.ring_mode & kRingOnSegments) != 0);
    for (int32_t i = 0; i < kRingStyleCount; ++i)
        SetItem(dialog, kFirstRingButton + i, i == s.icon_num);
    SetItemNotifyProc(dialog, kShowArrows, OnShowArrows);
    SetItem(dialog, kShowArrows, s.show_arrows != 0);
    EnableKeepArrows(dialog);
    SetItem(dialog, kKeepArrows, s.keep_arrows != 0);
}

void ReadHighlightingPage(DialogRef dialog) {
    Settings& s = globals->settings;
    // A disabled "On path segments too" counts as it stands.
    s.ring_mode = (IsItemSet(dialog, kWithSmartGuides) ? kRingWithSmartGuides : 0) +
                  (IsItemSet(dialog, kWithoutSmartGuides) ? kRingWithoutSmartGuides : 0) +
                  (IsItemSet(dialog, kOnSegments) ? kRingOnSegments : 0);
    for (int32_t i = 0; i < kRingStyleCount; ++i)
        if (IsItemSet(dialog, kFirstRingButton + i)) {
            s.icon_num = i;
            break;
        }
    s.show_arrows = IsItemSet(dialog, kShowArrows);
    s.keep_arrows = IsItemSet(dialog, kKeepArrows);
}
