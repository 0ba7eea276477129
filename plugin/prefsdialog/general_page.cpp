// The General page: measuring mode, precision, line colour, copying the angle and the
// distance to the host's preferences, scale measuring.
#include "prefsdialog/page_items.h"
#include "prefsdialog/preference_pages.h"

#include "shell/plugin_globals.h"
#include "shell/resource_ids.h"
#include "shell/settings.h"

#include <cstdio>
#include <cstring>

namespace {

// Item numbers within the dialog. The scale controls from kScaleLabel to kUnitsPopup must stay
// consecutive, because they are enabled as one range.
enum GeneralItem : int32_t {
    kTwoClickMode = 8,
    kClickDragMode = 9,
    kPrecisionPopup = 12,
    kRedLine = 14,
    kBlackLine = 15,
    kDirectionIndicator = 16,
    kCopyAngle = 17,
    kAngleAlways = 18,
    kAngleAltRotation = 19,
    kCopyDistance = 20,
    kDistanceAlways = 21,
    kDistanceAltRotation = 22,
    kShiftRequired = 23,
    kResetOnSelect = 24,
    kScaleEnabled = 26,
    kScaleLabel = 27,
    kScaleField = 28,
    kUnitsLabel = 29,
    kUnitsPopup = 30,
};

// The precision of the popup's first entry: index 0 reads back as 2, index 1 as 3.
constexpr int32_t kLowestPrecision = 2;
// Also the smallest step that the six decimals of FormatScaleText can show.
constexpr float kMinScale = 0.000001f;
constexpr float kMaxScale = 1000000.0f;
// Known units are 0 to 10; the limit has to agree with the entries of the units popup.
constexpr int32_t kScaleUnitCount = 11;
// The unit an unknown scale_units is measured in.
constexpr int32_t kMetersUnit = 7;

bool CopyIsOn(int32_t choice) {
    return choice == kCopyAlways || choice == kCopyAltRotation;
}

// One stored choice drives three controls: the box shows whether copying is on, the radio pair
// shows which mode. The off values still carry a mode, so a disabled pair keeps its selection for
// when the box is set again. A value outside the four known ones shows as off with the Alt
// rotation mode.
void InitCopyChoice(DialogRef dialog, int32_t choice, int32_t box, int32_t always,
                    int32_t altRotation) {
    const bool isAlways = choice == kCopyOffAlways || choice == kCopyAlways;
    SetItem(dialog, always, isAlways);
    SetItem(dialog, altRotation, !isAlways);
    EnableItem(dialog, always, CopyIsOn(choice));
    EnableItem(dialog, altRotation, CopyIsOn(choice));
    SetItem(dialog, box, CopyIsOn(choice));
}

// The inverse of InitCopyChoice. Only the "always" radio is consulted, so the other one counts as
// chosen whenever this one is not set.
int32_t ReadCopyChoice(DialogRef dialog, int32_t box, int32_t always) {
    const bool on = IsItemSet(dialog, box);
    if (IsItemSet(dialog, always)) return on ? kCopyAlways : kCopyOffAlways;
    return on ? kCopyAltRotation : kCopyOffAltRotation;
}

// The radio pair follows its box's new state, so the two cannot drift out of step.
void EnableCopyModes(DialogRef dialog, int32_t box, int32_t always, int32_t altRotation) {
    const bool on = IsItemSet(dialog, box);
    EnableItem(dialog, always, on);
    EnableItem(dialog, altRotation, on);
}

// Takes the state from the box itself, so opening the page and clicking the box share one rule.
void EnableScaleControls(DialogRef dialog) {
    EnableItems(dialog, kScaleLabel, kUnitsPopup, IsItemSet(dialog, kScaleEnabled));
}

void OnCopyAngle(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier))
        EnableCopyModes(DialogOf(item), kCopyAngle, kAngleAlways, kAngleAltRotation);
}

void OnCopyDistance(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier))
        EnableCopyModes(DialogOf(item), kCopyDistance, kDistanceAlways, kDistanceAltRotation);
}

void OnScaleEnable(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier)) EnableScaleControls(DialogOf(item));
}

bool IsKnownScaleUnit(int32_t unit) {
    return unit >= 0 && unit < kScaleUnitCount;
}

} // namespace

// Writes the scale with at most six decimals and no trailing zeros. The result is 0 only when
// there is no buffer to write to.
int32_t FormatScaleText(ItemRef, float value, char* text, int32_t maxLength) {
    if (text == nullptr || maxLength <= 0) return 0;
    std::snprintf(text, size_t(maxLength), "%1.6f", double(value));
    // Only decimals are trimmed; a text cut short by the buffer keeps its digits.
    if (std::strchr(text, '.') == nullptr) return 1;
    size_t length = std::strlen(text);
    // 2.500000 becomes 2.5, while 3.000000 is first trimmed to "3." and then loses its point
    // below.
    while (length > 0 && text[length - 1] == '0')
        text[--length] = '\0';
    if (length > 0 && text[length - 1] == '.') text[--length] = '\0';
    return 1;
}

// Fills the page from the settings, which must exist by now; ReadGeneralPage is its counterpart
// and has to change along with it.
void InitGeneralPage(DialogRef dialog) {
    const Settings& s = globals->settings;
    SetItem(dialog, kTwoClickMode, s.click_drag == 0);
    SetItem(dialog, kClickDragMode, s.click_drag == 1);
    // FillPopup counts entries from 1 while SelectedEntryIndex counts from 0: precision 2 selects
    // entry 1 here and comes back as index 0.
    FillPopup(dialog, kPrecisionPopup, kPrecisionMenu, s.precision - 1);
    SetItem(dialog, kRedLine, s.red_line != 0);
    SetItem(dialog, kBlackLine, s.red_line == 0);
    SetItem(dialog, kDirectionIndicator, s.measure_dir_indicator != 0);

    InitCopyChoice(dialog, s.set_angle, kCopyAngle, kAngleAlways, kAngleAltRotation);
    InitCopyChoice(dialog, s.set_distance, kCopyDistance, kDistanceAlways, kDistanceAltRotation);
    SetItemNotifyProc(dialog, kCopyAngle, OnCopyAngle);
    SetItemNotifyProc(dialog, kCopyDistance, OnCopyDistance);

    SetItem(dialog, kShiftRequired, s.shift_required != 0);
    SetItem(dialog, kResetOnSelect, s.reset_on_select != 0);

    SetItemNotifyProc(dialog, kScaleEnabled, OnScaleEnable);
    SetItem(dialog, kScaleEnabled, s.scale_enabled != 0);
    // Has to follow the setting of the box above, whose state it reads.
    EnableScaleControls(dialog);
    // The formatter is attached before the field receives its range and value.
    SetFieldToText(dialog, kScaleField, FormatScaleText);
    SetUpNumericField(dialog, kScaleField, kMinScale, kMaxScale, float(s.scale));

    // An unknown unit is measured in meters, so that is what the popup shows.
    const int32_t unit = IsKnownScaleUnit(s.scale_units) ? s.scale_units : kMetersUnit;
    // Unit 4 selects entry 5; an unknown unit such as 20 selects entry 8, the one for meters.
    FillPopup(dialog, kUnitsPopup, kScaleUnitsMenu, unit + 1);
}

// Stores the page's controls in the settings. Of the mode and colour radio pairs only one button
// is read, since the other is its opposite.
void ReadGeneralPage(DialogRef dialog) {
    Settings& s = globals->settings;
    s.click_drag = IsItemSet(dialog, kClickDragMode);
    const int32_t precisionIndex = SelectedEntryIndex(dialog, kPrecisionPopup);
    // A negative index means no entry is selected, and the stored precision then stays.
    if (precisionIndex >= 0) s.precision = precisionIndex + kLowestPrecision;
    s.red_line = IsItemSet(dialog, kRedLine);
    s.measure_dir_indicator = IsItemSet(dialog, kDirectionIndicator);
    s.set_angle = ReadCopyChoice(dialog, kCopyAngle, kAngleAlways);
    s.set_distance = ReadCopyChoice(dialog, kCopyDistance, kDistanceAlways);
    InitialCopyState();
    s.shift_required = IsItemSet(dialog, kShiftRequired);
    s.reset_on_select = IsItemSet(dialog, kResetOnSelect);
    s.scale_enabled = IsItemSet(dialog, kScaleEnabled);
    s.scale = double(FieldValue(dialog, kScaleField));

    // Meters shown for an unknown unit measure the same, so the stored value stays.
    const int32_t unitIndex = SelectedEntryIndex(dialog, kUnitsPopup);
    // With 20 stored and the popup still on index 7, the 20 is kept; choosing index 3 stores 3. A
    // known unit is replaced by whatever entry is selected, meters included.
    const bool keepUnknownUnit = !IsKnownScaleUnit(s.scale_units) && unitIndex == kMetersUnit;
    if (unitIndex >= 0 && !keepUnknownUnit) s.scale_units = unitIndex;
}
