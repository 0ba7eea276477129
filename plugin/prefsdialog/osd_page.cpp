// The On-Screen Display page: whether and when readouts are shown in the document window, how
// many are kept and for how long, their fields, style and position.
#include "prefsdialog/page_items.h"
#include "prefsdialog/preference_pages.h"

#include "shell/plugin_globals.h"

namespace {

// Moves the on-screen readout settings between globals->settings and controls addressed by fixed
// ids. The init function installs the notification procedures, fills the controls and applies the
// enabling rule; the read function turns the controls back into mode bits, flags and numbers.
// Between the two, the procedures act only on the person's own changes and touch the dialog alone,
// not the settings. The group frames must exist before the init function runs, because the
// enabling rule reaches ids 103 to 107 as well.
enum DisplayItem : int32_t {
    kShowMeasurements = 44,
    kFirstControl = 45, // the rest of the page, down to the last placeholder
    kContinuously = 46,
    kAfterMeasure = 47,
    kBoth = 48,
    kFirstKeepControl = 49, // "Keep last" .. "Show measurements when Gaugewren deselected"
    kRetainedField = 50,
    kIndefinitely = 53,
    kFor = 54,
    kDelayField = 55,
    kLastKeepControl = 56,
    kShowWhenDeselected = 56,
    kDistance = 58,
    kAngle = 59,
    kDeltaX = 60,
    kDeltaY = 61,
    kAlongPath = 62,
    kLargerType = 64,
    kBold = 65,
    kBoxed = 66,
    kRedText = 67,
    kBlackText = 68,
    kEndpoint = 70,
    kCentered = 71,
    kEndpointThenCentered = 72,
    kLastControl = 73,
    kFirstFrame = 103,
    kPreviewFrame = 107,
};

constexpr int32_t kMinRetained = 1;
constexpr int32_t kMaxRetained = 50;
constexpr int32_t kMinDelay = 1;
constexpr int32_t kMaxDelay = 99;
constexpr int32_t kDelayPrecision = 1;

// Three radio buttons share these two bits: one bit alone is its own choice, both together are
// "both". With neither bit set, none of the three is chosen.
constexpr int32_t kShowModes = kAnnotContinuously | kAnnotAfterMeasure;

// The items that draw the preview, in the order of their annot_fields bits.
constexpr struct {
    int32_t item;
    int32_t bit;
} kFieldBoxes[] = {
    {kDistance, kFieldDistance}, {kAngle, kFieldAngle},         {kDeltaX, kFieldDeltaX},
    {kDeltaY, kFieldDeltaY},     {kAlongPath, kFieldAlongPath},
};

// The items whose change the preview shows.
constexpr int32_t kStyleItems[] = {
    kDistance, kAngle,   kDeltaX,    kDeltaY,   kAlongPath, kLargerType,          kBold,
    kBoxed,    kRedText, kBlackText, kEndpoint, kCentered,  kEndpointThenCentered};

// One rule for the opening and every change: nothing without "Show dimensional measurements",
// and nothing about keeping finished measures while they are shown only continuously.
void EnableDisplayControls(DialogRef dialog) {
    const bool show = IsItemSet(dialog, kShowMeasurements);
    EnableItems(dialog, kFirstControl, kLastControl, show);
    EnableItems(dialog, kFirstFrame, kPreviewFrame, show);
    // This must follow the wide range above: ids 49 to 56 lie inside 45 to 73, so in the reverse
    // order they would be enabled again.
    if (IsItemSet(dialog, kContinuously))
        EnableItems(dialog, kFirstKeepControl, kLastKeepControl, false);
}

// Relies on ids 58 to 61 being consecutive. "Along path", 62, stays outside and cannot stand as
// the only field.
bool IsOffsetOrDistanceBox(int32_t id) {
    return id >= kDistance && id <= kDeltaY;
}

void OnShowMeasurements(ItemRef item, DialogNotifierRef notifier) {
    if (!TakeUserChange(item, notifier)) return;
    const DialogRef dialog = DialogOf(item);
    EnableDisplayControls(dialog);
    // The preview leaves its readout out while this box is clear, so it has to be drawn anew.
    RedrawItem(dialog, kPreviewFrame);
}

// No redraw here: the preview does not look at the three mode buttons.
void OnShowMode(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier)) EnableDisplayControls(DialogOf(item));
}

void OnContinuously(ItemRef item, DialogNotifierRef notifier) {
    OnShowMode(item, notifier);
}

void OnAfterMeasure(ItemRef item, DialogNotifierRef notifier) {
    OnShowMode(item, notifier);
}

// A readout needs a line of its own: the distance, the angle or an offset.
void OnReadoutStyle(ItemRef item, DialogNotifierRef notifier) {
    if (!TakeUserChange(item, notifier)) return;
    const DialogRef dialog = DialogOf(item);
    const int32_t id = ItemId(item);
    // With only the angle set, clearing it leaves all four boxes clear, so the angle is set again.
    // Clearing it while the distance is set goes through.
    if (IsOffsetOrDistanceBox(id) && !IsItemSet(dialog, kDistance) && !IsItemSet(dialog, kAngle) &&
        !IsItemSet(dialog, kDeltaX) && !IsItemSet(dialog, kDeltaY))
        SetItem(dialog, id, true);
    RedrawItem(dialog, kPreviewFrame);
}

} // namespace

void InitOnScreenDisplayPage(DialogRef dialog) {
    const Settings& s = globals->settings;
    // Masked so that the show and indefinitely bits cannot upset the comparisons below.
    const int32_t mode = s.annot_mode & kShowModes;
    SetItemNotifyProc(dialog, kShowMeasurements, OnShowMeasurements);
    SetItem(dialog, kShowMeasurements, (s.annot_mode & kAnnotShow) != 0);
    SetItemNotifyProc(dialog, kContinuously, OnContinuously);
    SetItem(dialog, kContinuously, mode == kAnnotContinuously);
    SetItemNotifyProc(dialog, kAfterMeasure, OnAfterMeasure);
    SetItem(dialog, kAfterMeasure, mode == kAnnotAfterMeasure);
    // "Both" can share this procedure because the enabling rule asks only whether "Continuously"
    // is set.
    SetItemNotifyProc(dialog, kBoth, OnAfterMeasure);
    SetItem(dialog, kBoth, mode == kShowModes);
    EnableDisplayControls(dialog);

    SetUpNumericField(dialog, kRetainedField, kMinRetained, kMaxRetained,
                      float(s.retained_measures));
    SetItem(dialog, kIndefinitely, (s.annot_mode & kAnnotIndefinitely) != 0);
    // The two buttons are opposite readings of one bit, so one of them is always chosen on
    // opening.
    SetItem(dialog, kFor, (s.annot_mode & kAnnotIndefinitely) == 0);
    SetFieldPrecision(dialog, kDelayField, kDelayPrecision);
    SetUpNumericField(dialog, kDelayField, kMinDelay, kMaxDelay, float(s.annot_delay));
    SetItem(dialog, kShowWhenDeselected, s.show_when_deselected != 0);

    for (const auto& box : kFieldBoxes)
        SetItem(dialog, box.item, (s.annot_fields & box.bit) != 0);
    SetItem(dialog, kLargerType, s.annot_big != 0);
    SetItem(dialog, kBold, s.annot_bold != 0);
    SetItem(dialog, kBoxed, s.annot_boxed != 0);
    SetItem(dialog, kRedText, s.annot_red != 0);
    SetItem(dialog, kBlackText, s.annot_red == 0);
    // A stored position outside 0 to 2 leaves all three buttons clear, and reading the page then
    // stores 2.
    SetItem(dialog, kEndpoint, s.annot_pos == 0);
    SetItem(dialog, kCentered, s.annot_pos == 1);
    SetItem(dialog, kEndpointThenCentered, s.annot_pos == 2);
    for (int32_t id : kStyleItems)
        SetItemNotifyProc(dialog, id, OnReadoutStyle);
}

void ReadOnScreenDisplayPage(DialogRef dialog) {
    Settings& s = globals->settings;
    // Starts from the stored mode, so bits this page has no control for survive.
    int32_t mode = s.annot_mode & ~kAnnotShow;
    if (IsItemSet(dialog, kShowMeasurements)) mode |= kAnnotShow;
    // With none of the three chosen, both bits keep their values.
    if (IsItemSet(dialog, kContinuously))
        mode = (mode & ~kShowModes) | kAnnotContinuously;
    else if (IsItemSet(dialog, kAfterMeasure))
        mode = (mode & ~kShowModes) | kAnnotAfterMeasure;
    else if (IsItemSet(dialog, kBoth))
        mode |= kShowModes;
    s.retained_measures = FieldWholeValue(dialog, kRetainedField);
    if (IsItemSet(dialog, kIndefinitely)) {
        mode |= kAnnotIndefinitely;
    } else {
        mode &= ~kAnnotIndefinitely;
        // Read only for a limited time; under "Indefinitely" the stored delay stays for the next
        // time it is wanted.
        s.annot_delay = FieldWholeValue(dialog, kDelayField);
    }
    s.annot_mode = mode;
    s.show_when_deselected = IsItemSet(dialog, kShowWhenDeselected);

    // Rebuilt from zero, so a bit without a row in kFieldBoxes is dropped.
    s.annot_fields = 0;
    for (const auto& box : kFieldBoxes)
        if (IsItemSet(dialog, box.item)) s.annot_fields |= box.bit;
    s.annot_big = IsItemSet(dialog, kLargerType);
    s.annot_bold = IsItemSet(dialog, kBold);
    s.annot_red = IsItemSet(dialog, kRedText);
    s.annot_boxed = IsItemSet(dialog, kBoxed);
    s.annot_pos = IsItemSet(dialog, kEndpoint) ? 0 : IsItemSet(dialog, kCentered) ? 1 : 2;
}
