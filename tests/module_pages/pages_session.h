#pragma once
// The preferences dialog as a person uses it from a session: settings seeded in the store, the
// dialog opened, its controls used, and what it showed and what was stored at quit read back.

#include "tests/support/session_log.h"
#include "tests/support/session_scripts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace gw::test::pages {

// The dialog's name and the page chooser's item.
inline constexpr char kPreferencesDialog[] = "GaugewrenPreferenceDLOG";
inline constexpr int kPageChooser = 6;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

// A setting in the store before Startup reads it.
struct Seed {
    const char* key;
    const char* type; // bool, int, real
    const char* value;
};

// The seeds, start, the dialog opened, the actions (script lines run inside it), quit.
inline SessionRun RunPreferences(std::initializer_list<Seed> seeds, const std::string& actions,
                                 const std::string& afterDialog = "") {
    std::string script;
    for (const Seed& seed : seeds)
        script += ModulePref(seed.key, seed.type, seed.value);
    script += "start\nedit-options\n" + actions + afterDialog + "quit\n";
    return RunSession(script);
}

// The line that shows page p (0 General .. 3 Glidescan).
inline std::string ShowPage(int page) {
    return "dialog popup " + std::to_string(kPageChooser) + " " + std::to_string(page) + "\n";
}

// The dialog as it opened, or as the last `dialog dump` found it.
inline QJsonObject Opened(const SessionRun& run) {
    for (const QJsonObject& record : run.events("dialog"))
        if (record.value("name") == kPreferencesDialog && record.value("when") == "open")
            return record;
    return {};
}
inline QJsonObject LastDump(const SessionRun& run) {
    QJsonObject last;
    for (const QJsonObject& record : run.events("dialog"))
        if (record.value("name") == kPreferencesDialog && record.value("when") == "dump")
            last = record;
    return last;
}

// What an item should show: its value (a box's state, a popup's index, a field's number) and
// whether it is enabled; a value left empty ({}) or enabled -1 is not looked at.
struct Shown {
    int id;
    QJsonValue value = {};
    int enabled = -1;
};
inline constexpr int kOff = 0;
inline constexpr int kOn = 1;

inline void ExpectShown(const QJsonObject& dialog, std::initializer_list<Shown> items,
                        const std::string& what) {
    ASSERT_FALSE(dialog.isEmpty()) << what << ": no dialog record";
    for (const Shown& expected : items) {
        const QJsonObject item = DialogItem(dialog, expected.id);
        ASSERT_FALSE(item.isEmpty()) << what << ": no item " << expected.id;
        if (!expected.value.isNull() && !expected.value.isUndefined()) {
            EXPECT_EQ(item.value("value"), expected.value) << what << ": value of " << expected.id;
        }
        if (expected.enabled >= 0) {
            EXPECT_EQ(item.value("enabled").toBool(), expected.enabled == kOn)
                << what << ": enabled state of " << expected.id;
        }
    }
}

// Every item from first to last enabled, or every one disabled.
inline void ExpectEnabled(const QJsonObject& dialog, int first, int last, bool enabled,
                          const std::string& what) {
    for (int id = first; id <= last; ++id) {
        const QJsonObject item = DialogItem(dialog, id);
        EXPECT_EQ(item.value("enabled").toBool(), enabled) << what << ": item " << id;
    }
}

// What Shutdown stored for a setting, as a number (booleans as 0 and 1); NaN when nothing.
inline double Stored(const SessionRun& run, const char* key) {
    const auto values = LastPrefWrites(run, "Gaugewren");
    const auto found = values.find(key);
    if (found == values.end()) return std::nan("");
    return found->second.isBool() ? double(found->second.toBool()) : found->second.toDouble();
}

} // namespace gw::test::pages
