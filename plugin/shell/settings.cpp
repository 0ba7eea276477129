// The settings record in the host's preference store: every key with its type, default and
// the range it is forced into when read.
#include "shell/settings.h"

#include "shell/install.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"

#include <cmath>

namespace {

// Selects the store call for a row and which of its two member pointers is used: Bool and Int
// share the int32_t one, Real has the double one.
enum class PrefType { Bool, Int, Real };

// Forcing happens on reading alone. Defaults go in as listed, and WriteSetting stores a field
// without checking its range.
enum class Force {
    None,
    Clamp,          // below low -> low, above high -> high
    ReplaceOutside, // outside low..high -> replacement
    CopyChoice,     // anything but 0, 1, 2, 4 -> 4
};

// One row drives defaulting, reading and writing, so a new setting needs a field in Settings and a
// row in the table below. The member pointer that matches type must be set, because the functions
// here dereference it without a check.
struct SettingKey {
    const char* key;
    PrefType type;
    int32_t Settings::*intField; // Bool and Int
    double Settings::*realField; // Real
    // A double holds every int32_t exactly, so the cast back in SetDefault loses nothing.
    double defaultValue;
    Force force;
    double low;
    double high;
    double replacement;
    int32_t writeMask; // 0: written as it stands
};

// No range applies to these rows: a stored value other than 0 or 1 reaches the field unchanged.
constexpr SettingKey Bool(const char* key, int32_t Settings::*field, int32_t value) {
    return {key, PrefType::Bool, field, nullptr, double(value), Force::None, 0, 0, 0, 0};
}
constexpr SettingKey Int(const char* key, int32_t Settings::*field, int32_t value,
                         Force force = Force::None, double low = 0, double high = 0,
                         double replacement = 0) {
    return {key, PrefType::Int, field, nullptr, double(value), force, low, high, replacement, 0};
}
// The mask cuts the value on its way to the store; the field in memory keeps its other bits, and
// reading applies no mask. With mask 0xFF a field of 0x128 is stored as 0x28.
constexpr SettingKey Masked(const char* key, int32_t Settings::*field, int32_t value,
                            int32_t mask) {
    return {key, PrefType::Int, field, nullptr, double(value), Force::None, 0, 0, 0, mask};
}

// The smallest scale is the single-precision value nearest to 0.000001.
constexpr double kMinScale = double(0.000001f);

constexpr SettingKey kSettingKeys[] = {
    Bool("click_drag", &Settings::click_drag, 0),
    Int("precision", &Settings::precision, 3, Force::Clamp, 2, 4),
    Bool("red_line", &Settings::red_line, 1),
    Bool("measure_dir_indicator", &Settings::measure_dir_indicator, 1),
    Int("set_angle", &Settings::set_angle, 4, Force::CopyChoice),
    Int("set_distance", &Settings::set_distance, 4, Force::CopyChoice),
    Bool("shift_required", &Settings::shift_required, 0),
    Bool("reset_on_select", &Settings::reset_on_select, 0),
    Bool("scale_enabled", &Settings::scale_enabled, 0),
    {"scale", PrefType::Real, nullptr, &Settings::scale, 5000.0, Force::Clamp, kMinScale, 1000000.0,
     0, 0},
    Int("ring_mode", &Settings::ring_mode, 7, Force::ReplaceOutside, 0, 7, 4),
    Int("icon_num", &Settings::icon_num, 0, Force::ReplaceOutside, 0, 3, 0),
    Bool("show_arrows", &Settings::show_arrows, 1),
    Bool("keep_arrows", &Settings::keep_arrows, 1),
    Int("annot_mode", &Settings::annot_mode, 0x3C),
    Int("retained_measures", &Settings::retained_measures, 25, Force::Clamp, 1, 50),
    Int("annot_delay", &Settings::annot_delay, 2, Force::Clamp, 1, 99),
    Bool("show_when_deselected", &Settings::show_when_deselected, 1),
    Int("annot_fields", &Settings::annot_fields, 0x18),
    Bool("annot_big", &Settings::annot_big, 1),
    Bool("annot_bold", &Settings::annot_bold, 1),
    Bool("annot_boxed", &Settings::annot_boxed, 1),
    Bool("annot_red", &Settings::annot_red, 1),
    Int("annot_pos", &Settings::annot_pos, 2),
    Bool("show_hover", &Settings::show_hover, 1),
    Bool("hover_path_info", &Settings::hover_path_info, 1),
    Bool("hover_seg_length", &Settings::hover_seg_length, 1),
    Bool("hover_path_length", &Settings::hover_path_length, 1),
    Bool("hover_seg_radius", &Settings::hover_seg_radius, 0),
    Bool("hover_seg_tangent", &Settings::hover_seg_tangent, 0),
    Bool("hover_seg_normals", &Settings::hover_seg_normals, 0),
    Int("radii_lines", &Settings::radii_lines, 20, Force::Clamp, 3, 1000),
    Masked("hover_pt_mode", &Settings::hover_pt_mode, kPointType | kPointCoordinates, kPointAny),
    Masked("hover_handle_mode", &Settings::hover_handle_mode, kHandleAny, kHandleAny),
    // Last on purpose: the outcome of its store operation is the outcome of LoadSettings.
    Int("scale_units", &Settings::scale_units, 7),
};

// Read with kHostPrefix, not with the settings' own prefix, and not written back here, so it has
// no row in the table.
constexpr const char kRulerIn4thQuadKey[] = "isRulerIn4thQuad";
constexpr const char kHostPrefix[] = "";

// Both bounds are allowed values: precision keeps 2 and 4, while 1 becomes 2 and 5 becomes 4. NaN
// fails every comparison and would pass through Clamp, which is why ReadSetting tests for a finite
// value first.
double Forced(const SettingKey& row, double value) {
    switch (row.force) {
    case Force::None:
        return value;
    case Force::Clamp:
        return value < row.low ? row.low : value > row.high ? row.high : value;
    case Force::ReplaceOutside:
        return value < row.low || value > row.high ? row.replacement : value;
    case Force::CopyChoice:
        return value == 0 || value == 1 || value == 2 || value == 4 ? value : 4;
    }
    return value;
}

void SetDefault(Settings& settings, const SettingKey& row) {
    if (row.type == PrefType::Real)
        settings.*row.realField = row.defaultValue;
    else
        settings.*row.intField = int32_t(row.defaultValue);
}

// A missing key leaves the field as it was.
HostErr ReadSetting(const AIPreferenceSuite* prefs, Settings& settings, const SettingKey& row) {
    HostErr error = kNoErr;
    switch (row.type) {
    case PrefType::Bool:
        error = prefs->GetBooleanPreference(kSettingsPrefix, row.key, &(settings.*row.intField));
        break;
    case PrefType::Int:
        error = prefs->GetIntegerPreference(kSettingsPrefix, row.key, &(settings.*row.intField));
        break;
    case PrefType::Real: {
        // The store fills a local copy, so a value that is not finite cannot reach the field
        // before it is tested.
        double value = settings.*row.realField;
        error = prefs->GetRealPreference(kSettingsPrefix, row.key, &value);
        // A stored value that is not a finite number is no setting at all: the default stays.
        if (std::isfinite(value)) settings.*row.realField = Forced(row, value);
        // Real rows must leave here: the shared line after the switch uses intField, which is null
        // for them.
        return error;
    }
    }
    // This runs after a failed read too; the field then still goes through the row's rule.
    settings.*row.intField = int32_t(Forced(row, settings.*row.intField));
    return error;
}

HostErr WriteSetting(const AIPreferenceSuite* prefs, const Settings& settings,
                     const SettingKey& row) {
    switch (row.type) {
    case PrefType::Bool:
        return prefs->PutBooleanPreference(kSettingsPrefix, row.key, settings.*row.intField);
    case PrefType::Int: {
        const int32_t value = settings.*row.intField;
        return prefs->PutIntegerPreference(kSettingsPrefix, row.key,
                                           row.writeMask != 0 ? value & row.writeMask : value);
    }
    case PrefType::Real:
        return prefs->PutRealPreference(kSettingsPrefix, row.key, settings.*row.realField);
    }
    return kNoErr;
}

// The store holds nothing of the plug-in yet. When the store cannot tell, the stored values
// are read, not overwritten with defaults.
bool IsFirstRun() {
    // Starting at 1 means that only a successful call that reports 0 counts as a first run.
    int32_t found = 1;
    return sPreference->HasPrefix(kSettingsPrefix, &found) == kNoErr && found == 0;
}

// Runs before the store is consulted, so that a key missing there leaves its default in place.
void SetStartupState() {
    for (const SettingKey& row : kSettingKeys)
        SetDefault(globals->settings, row);
    globals->artboard_coordinates = 0;
    globals->measure_count = 0;
    globals->current_page = 0;
    InitialCopyState();
}

} // namespace

// Only "Always" copies from the start; "Use Alt key rotation" starts off.
void InitialCopyState() {
    const Settings& s = globals->settings;
    globals->copy_state = ((s.set_angle & kCopyAlways) ? kCopyStateAngle : 0) +
                          ((s.set_distance & kCopyAlways) ? kCopyStateDistance : 0);
}

// StartupPlugin calls this once globals exists. Defaults go in first, then installation runs, then
// the store is read or seeded. A failed installation returns before any setting is read or
// written, and without the preference suite the defaults remain in globals.
HostErr LoadSettings(const SPMessageData* message) {
    globals->ruler_in_4th_quad = 1;
    if (sPreference != nullptr)
        sPreference->GetBooleanPreference(kHostPrefix, kRulerIn4thQuadKey,
                                          &globals->ruler_in_4th_quad);
    SetStartupState();

    HostErr error = InstallAll(message);
    if (error != kNoErr) return error;
    if (sPreference == nullptr) return kSuiteNotFoundErr;

    // Asked once, before the loop: on a first run the first write puts a key under the prefix, and
    // asking again for each row would switch the remaining rows to reading.
    const bool firstRun = IsFirstRun();
    // A failing row does not stop the walk, and its error is overwritten by the next row's result.
    for (const SettingKey& row : kSettingKeys)
        error = firstRun ? WriteSetting(sPreference, globals->settings, row)
                         : ReadSetting(sPreference, globals->settings, row);
    // SetStartupState made this call with the defaults; the settings may have changed since, so it
    // is repeated.
    InitialCopyState();
    return error;
}

// Takes both suites from the message's basic suite, so it does not rely on sPreference or sTimer
// being acquired. The two halves are independent: if one suite is missing, the other's work still
// happens. Results of the individual writes are not reported.
void SaveSettings(const SPMessageData* message) {
    const SPBasicSuite* basic = message->basic;
    const void* prefs = nullptr;
    const void* timers = nullptr;
    const bool havePrefs =
        basic->AcquireSuite(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &prefs) == kNoErr;
    const bool haveTimers =
        basic->AcquireSuite(kAITimerSuite, kAITimerSuiteVersion, &timers) == kNoErr;

    if (havePrefs)
        for (const SettingKey& row : kSettingKeys)
            WriteSetting(static_cast<const AIPreferenceSuite*>(prefs), globals->settings, row);
    // The timer is made inactive while globals still exists; ShutdownPlugin frees the block after
    // this returns.
    if (haveTimers && globals->timer_handle != nullptr)
        static_cast<const AITimerSuite*>(timers)->SetTimerActive(globals->timer_handle, 0);

    // Only what was acquired is given back, since each release must match one acquisition in the
    // host's count.
    if (haveTimers) basic->ReleaseSuite(kAITimerSuite, kAITimerSuiteVersion);
    if (havePrefs) basic->ReleaseSuite(kAIPreferenceSuite, kAIPreferenceSuiteVersion);
}
