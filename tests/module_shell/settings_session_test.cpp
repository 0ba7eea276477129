// The settings in the host's preference store: defaults on the first run, forcing on read,
// and what Shutdown writes.
#include "tests/support/session_log.h"
#include "tests/support/session_scripts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using gw::test::RunSession;
using gw::test::SessionRun;

// The writes logged before the Startup message returned.
QList<QJsonObject> StartupWrites(const SessionRun& run) {
    // Records are kept in log order and the message record comes after the writes made during the
    // call, so stopping at it leaves out what Shutdown writes later. With no Startup record in the
    // log, the writes of the whole run are returned.
    QList<QJsonObject> writes;
    for (const QJsonObject& record : run.records) {
        if (record.value("ev") == "message" && record.value("selector") == "Startup") break;
        if (record.value("ev") == "pref-write") writes.push_back(record);
    }
    return writes;
}

TEST(ModuleSettings, FirstRunWritesEveryDefaultAndReadsNothing) {
    // The table has 35 rows with distinct keys. Boolean defaults are held as 0 or 1 so that one
    // numeric column serves all three types.
    const struct {
        const char* key;
        const char* type;
        double value;
    } defaults[] = {
        {"click_drag", "bool", 0},
        {"precision", "int", 3},
        {"red_line", "bool", 1},
        {"measure_dir_indicator", "bool", 1},
        {"set_angle", "int", 4},
        {"set_distance", "int", 4},
        {"shift_required", "bool", 0},
        {"reset_on_select", "bool", 0},
        {"scale_enabled", "bool", 0},
        {"scale", "real", 5000},
        {"scale_units", "int", 7},
        {"ring_mode", "int", 7},
        {"icon_num", "int", 0},
        {"show_arrows", "bool", 1},
        {"keep_arrows", "bool", 1},
        {"annot_mode", "int", 60},
        {"retained_measures", "int", 25},
        {"annot_delay", "int", 2},
        {"show_when_deselected", "bool", 1},
        {"annot_fields", "int", 24},
        {"annot_big", "bool", 1},
        {"annot_bold", "bool", 1},
        {"annot_boxed", "bool", 1},
        {"annot_red", "bool", 1},
        {"annot_pos", "int", 2},
        {"show_hover", "bool", 1},
        {"hover_path_info", "bool", 1},
        {"hover_seg_length", "bool", 1},
        {"hover_path_length", "bool", 1},
        {"hover_seg_radius", "bool", 0},
        {"hover_seg_tangent", "bool", 0},
        {"hover_seg_normals", "bool", 0},
        {"radii_lines", "int", 20},
        {"hover_pt_mode", "int", 40},
        {"hover_handle_mode", "int", 7},
    };
    const SessionRun run = RunSession("start\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.describe();

    const QList<QJsonObject> writes = StartupWrites(run);
    // Together with the lookup of each key below, the equal count shows that no key is written
    // twice and that no key outside the table is written. A new setting therefore needs a row
    // here, and the count of 35 in the Shutdown test must follow.
    EXPECT_EQ(writes.size(), qsizetype(std::size(defaults))) << run.describe();
    for (const auto& expected : defaults) {
        const auto written = std::find_if(writes.begin(), writes.end(), [&](const QJsonObject& w) {
            return w.value("key").toString() == expected.key;
        });
        // This has to stop the test, because the lines below dereference the iterator.
        ASSERT_NE(written, writes.end()) << expected.key;
        EXPECT_EQ(gw::test::Text(*written, "prefix"), "Gaugewren") << expected.key;
        EXPECT_EQ(gw::test::Text(*written, "type"), expected.type) << expected.key;
        const QJsonValue value = written->value("value");
        EXPECT_EQ(value.isBool() ? double(value.toBool()) : value.toDouble(), expected.value)
            << expected.key;
    }
    // The only thing read is the host's own ruler orientation.
    const QList<QJsonObject> reads = run.events("pref-read");
    ASSERT_EQ(reads.size(), 1) << run.describe();
    EXPECT_EQ(gw::test::Text(reads.front(), "key"), "isRulerIn4thQuad");
    EXPECT_EQ(gw::test::Text(reads.front(), "prefix"), "");
}

// The forced value is observed from outside: a preference is stored before start, and the last
// write of the same key in the session shows what the plugin made of it.
TEST(ModuleSettings, StoredValuesOutsideTheirRangeAreForcedOnReadAndItsEdgesKept) {
    struct Case {
        const char* key;
        const char* type;
        const char* stored;
        double expected;
    };
    // Two kinds of forcing are covered. Counts and sizes go to the nearest limit, as precision 5
    // becomes 4 and 1 becomes 2. Choices go to a fixed fallback instead: ring_mode 9 and -1 both
    // become 4, which differs from its first-run default of 7, and set_angle 3 becomes 4. The
    // lower limit of scale is 1e-6 held as a float, hence the odd digits once it is widened to
    // double.
    const Case cases[] = {
        {"ring_mode", "int", "9", 4},
        {"ring_mode", "int", "-1", 4},
        {"icon_num", "int", "-1", 0},
        {"icon_num", "int", "4", 0},
        {"set_angle", "int", "3", 4},
        {"set_angle", "int", "2", 2},
        {"set_distance", "int", "-2", 4},
        {"scale", "real", "0", 9.999999974752427e-7},
        {"scale", "real", "2000000", 1000000},
        {"retained_measures", "int", "0", 1},
        {"retained_measures", "int", "51", 50},
        {"annot_delay", "int", "100", 99},
        {"annot_delay", "int", "0", 1},
        {"radii_lines", "int", "2", 3},
        {"radii_lines", "int", "1001", 1000},
        {"precision", "int", "5", 4},
        {"precision", "int", "1", 2},
        {"annot_pos", "int", "7", 7},     // taken as stored
        {"scale_units", "int", "99", 99}, // taken as stored
        // The edges of each range are inside it: kept as stored.
        {"ring_mode", "int", "7", 7},
        {"ring_mode", "int", "0", 0},
        {"icon_num", "int", "3", 3},
        {"precision", "int", "4", 4},
        {"precision", "int", "2", 2},
        {"retained_measures", "int", "50", 50},
        {"retained_measures", "int", "1", 1},
        {"annot_delay", "int", "99", 99},
        {"radii_lines", "int", "3", 3},
        {"radii_lines", "int", "1000", 1000},
        {"scale", "real", "1000000", 1000000},
        {"set_distance", "int", "1", 1},
    };
    // One session per round, each key at most once in a round.
    std::vector<bool> done(std::size(cases), false);
    // Each round starts with an empty key set, so it takes at least one waiting case and the loop
    // ends. A key with four cases, such as ring_mode with 9, -1, 7 and 0, is spread over four
    // sessions in table order.
    for (std::size_t round = 0; std::count(done.begin(), done.end(), false) > 0; ++round) {
        std::string script;
        std::set<std::string> keys;
        std::vector<const Case*> inRound;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The order of the two tests matters: a finished case must be skipped before its key
            // is inserted, or it would claim the key and block the next waiting case of that key.
            if (done[i] || !keys.insert(cases[i].key).second) continue;
            done[i] = true;
            // Pointers into the table stay valid because the array outlives every round.
            inRound.push_back(&cases[i]);
            script += gw::test::ModulePref(cases[i].key, cases[i].type, cases[i].stored);
        }
        // The preference lines come before start so that the values are already stored when
        // Startup reads them.
        const SessionRun run = RunSession(script + "start\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.describe();
        auto written = gw::test::LastPrefWrites(run, "Gaugewren");
        for (const Case* c : inRound)
            EXPECT_DOUBLE_EQ(written[c->key].toDouble(), c->expected)
                << c->key << " stored as " << c->stored;
    }
}

// A stored scale that is not a finite number is no value at all: the default stays.
TEST(ModuleSettings, AStoredScaleThatIsNotANumberKeepsTheDefault) {
    for (const char* stored : {"nan", "inf", "-inf"}) {
        // JSON has no literal for NaN or infinity, so the value is given as a string in a
        // preference file, which is passed to the session under the name that --prefs uses.
        const std::string prefs = std::string(R"({"format": "Gaugewren preferences", "version": 1,
"prefixes": {"Gaugewren": {"scale": {"type": "real", "value": ")") +
                                  stored + R"("}}}})";
        const SessionRun run =
            RunSession("start --prefs prefs.json\nquit\n", {.files = {{"prefs.json", prefs}}});
        ASSERT_EQ(run.exitCode, 0) << run.describe();
        EXPECT_EQ(gw::test::LastPrefWrites(run, "Gaugewren")["scale"], QJsonValue(5000.0))
            << "stored " << stored;
    }
}

TEST(ModuleSettings, ShutdownWritesMaskedBitSetsAndSwitchesTheTimerOff) {
    // Both stored numbers have one bit more than the setting keeps: 511 is 0x1FF and comes back as
    // 0xFF, and 15 is 0x0F and comes back as 7.
    const SessionRun run = RunSession(R"(pref Gaugewren hover_pt_mode int 511
pref Gaugewren hover_handle_mode int 15
start
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    auto written = gw::test::LastPrefWrites(run, "Gaugewren");
    EXPECT_EQ(written["hover_pt_mode"].toInt(), 0xFF);
    EXPECT_EQ(written["hover_handle_mode"].toInt(), 7);
    EXPECT_EQ(written.size(), 35u);

    const QList<QJsonObject> timers = run.events("timer");
    ASSERT_EQ(timers.size(), 1) << run.describe();
    EXPECT_EQ(gw::test::Text(timers.front(), "name"), "Gaugewren Timer1");
    // Comparing with a JSON false also fails when the field is absent, whereas toBool would turn
    // an absent field into false and hide that.
    EXPECT_EQ(timers.front().value("active"), QJsonValue(false));
}

} // namespace
