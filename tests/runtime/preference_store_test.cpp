#include "host/runtime/host.h"
#include "host/runtime/preference_store.h"
#include "tests/runtime/runtime_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace gw::test {
namespace {

class PreferenceFile : public ScratchTest {};

// A store with each type, and with values that are easily lost: a fraction with no exact binary
// form, an infinity, and text outside ASCII. Each call builds a new one, so tests can compare a
// loaded store with it.
PreferenceStore sampleStore() {
    PreferenceStore store;
    store.put("", "isRulerIn4thQuad", false);
    store.put("Gaugewren", "precision", int32_t{-7});
    store.put("Gaugewren", "scale", 0.1);
    store.put("Gaugewren", "overflow", -std::numeric_limits<double>::infinity());
    store.put("Gaugewren", "label", std::string("Maß 50°"));
    return store;
}

TEST_F(PreferenceFile, KeepsEveryTypeThroughSaveAndRead) {
    const auto file = path("prefs/preferences.json"); // the folder is made on the way
    ASSERT_EQ(sampleStore().save(file), std::nullopt);
    PreferenceFileReport report;
    const PreferenceStore loaded = readPreferenceFile(file, report);
    EXPECT_FALSE(report.damaged) << report.problem;
    EXPECT_EQ(loaded.prefixes(), sampleStore().prefixes());
    // JSON has no number for infinity, so the file has to write it in some other way.
    EXPECT_TRUE(std::isinf(std::get<double>(*loaded.find("Gaugewren", "overflow"))));
}

TEST_F(PreferenceFile, MissingFileIsAFirstRun) {
    PreferenceFileReport report;
    const PreferenceStore loaded = readPreferenceFile(path("none.json"), report);
    // No file is a normal state and must not be reported as damage.
    EXPECT_FALSE(report.damaged);
    EXPECT_TRUE(loaded.prefixes().empty());
}

// Contents that cannot be accepted, with the words the report must hold.
struct Damage {
    const char* what;
    const char* contents;
    const char* problem; // part of what the report says
};

// Printed in test names, so that they read as the case, not as its bytes.
void PrintTo(const Damage& test, std::ostream* out) {
    *out << test.what;
}

// Adds the parameter to the scratch folder of the base fixture.
class DamagedPreferenceFile : public PreferenceFile,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPreferenceFile, IsReportedAndPutAsideNeverOverwritten) {
    const auto file = path("preferences.json");
    write(file, GetParam().contents);
    PreferenceFileReport report;
    const PreferenceStore loaded = readPreferenceFile(file, report);
    EXPECT_TRUE(report.damaged);
    // The report must name the file as well as the problem.
    EXPECT_NE(report.problem.find(file.string()), std::string::npos) << report.problem;
    EXPECT_NE(report.problem.find(GetParam().problem), std::string::npos) << report.problem;
    EXPECT_TRUE(loaded.prefixes().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(report.keptAs, path("preferences.json.damaged"));
    // The kept file holds the very bytes that were found, so nothing the user had is lost.
    EXPECT_EQ(read(report.keptAs), GetParam().contents);

    // A second damaged file finds the first one kept and goes beside it.
    write(file, GetParam().contents);
    // The first file was moved away, so the same name is free to be written and read again.
    readPreferenceFile(file, report);
    EXPECT_EQ(report.keptAs, path("preferences.json.damaged.2"));
    EXPECT_EQ(read(path("preferences.json.damaged")), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferenceFile,
    ::testing::Values(
        Damage{"syntax", "{\n  \"format\": \"Gaugewren preferences\",\n  \"version\": 1,,\n}",
               "line 3"},
        Damage{"truncated", "{\"format\": \"Gaugewren preferences\", \"vers", "line 1"},
        Damage{"foreign", "{\"hello\": 1}", "not a preference file"},
        Damage{"type",
               R"({"format": "Gaugewren preferences", "version": 1, "prefixes": {"Gaugewren":
                   {"precision": {"type": "float", "value": 3}}}})",
               "key \"precision\" has type \"float\""},
        Damage{"fraction",
               R"({"format": "Gaugewren preferences", "version": 1, "prefixes": {"Gaugewren":
                   {"precision": {"type": "int", "value": 2.5}}}})",
               "not a whole 32-bit number"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(PreferenceFile, CrashDuringWriteLeavesTheOldFile) {
    // In this style the child starts the test program afresh and runs this test up to the
    // EXPECT_EXIT, instead of going on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto file = path("preferences.json");
    ASSERT_EQ(sampleStore().save(file), std::nullopt);
    const std::string before = read(file);

    PreferenceStore changed;
    changed.put("Gaugewren", "precision", int32_t{4});
    // save() calls the function it is given in the middle of its work, and _exit ends the child
    // there with no destructors run. Code 7 proves that the function was reached; the old contents
    // afterwards prove that the file had not been touched yet.
    EXPECT_EXIT(changed.save(file, [] { _exit(7); }), ::testing::ExitedWithCode(7), "");

    EXPECT_EQ(read(file), before);
    PreferenceFileReport report;
    EXPECT_EQ(readPreferenceFile(file, report).prefixes(), sampleStore().prefixes());
    EXPECT_FALSE(report.damaged);
}

TEST_F(PreferenceFile, HostStartsEmptyOnADamagedFileAndWritesAFreshOneAtQuit) {
    ensureApplication();
    const auto file = path("preferences.json");
    write(file, "{ damaged");
    LogCapture log;
    {
        // The host lives in its own block, so it is gone before the log and the files are checked.
        HostOptions options;
        options.preferencesFile = file;
        Host host(options);
        EXPECT_TRUE(host.preferences().prefixes().empty());
        host.start();
        host.preferences().put("Gaugewren", "precision", int32_t{2});
        host.quit();
    }
    const auto damaged = log.of("preferences-damaged");
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].value("keptAs").toString().toStdString(), file.string() + ".damaged");
    EXPECT_EQ(read(path("preferences.json.damaged")), "{ damaged");
    PreferenceFileReport report;
    // The file written at quit is a good one again and holds the value put in while running.
    EXPECT_NE(readPreferenceFile(file, report).find("Gaugewren", "precision"), nullptr);
}

// What is not a regular file is never read (a pipe would block the start for ever, a device
// could be read until memory runs out), never moved and never written over at quit.
TEST_F(PreferenceFile, OnlyARegularFileIsReadAnythingElseIsReportedAndLeftAlone) {
    ensureApplication();
    const auto pipe = path("pipe.json");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::filesystem::path file;
        const char* kind;
    } cases[] = {
        {"a named pipe", pipe, "a named pipe"},
        {"a character device", "/dev/zero", "a character device"},
        {"a folder", path(""), "a folder"},
    };
    for (const auto& c : cases) {
        PreferenceFileReport report;
        EXPECT_TRUE(readPreferenceFile(c.file, report).prefixes().empty()) << c.what;
        EXPECT_TRUE(report.damaged) << c.what;
        EXPECT_TRUE(report.leftAlone) << c.what;
        EXPECT_NE(report.problem.find(c.kind), std::string::npos) << report.problem;
        // Nothing was moved, so there is no new name to report.
        EXPECT_TRUE(report.keptAs.empty()) << c.what;
    }
    LogCapture log;
    {
        HostOptions options;
        options.preferencesFile = pipe;
        Host host(options);
        host.start();
        host.preferences().put("Gaugewren", "precision", int32_t{2});
        host.quit(); // writing would replace the pipe with a file
    }
    // Still a pipe after quit, although a preference had changed and would otherwise have been
    // saved.
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
    ASSERT_EQ(log.of("preferences-damaged").size(), 1u);
}

TEST_F(PreferenceFile, AFileFarTooLargeIsNotRead) {
    const auto file = path("huge.json");
    write(file, "");
    // Grows the empty file to 17 MiB of zeros without writing them out. The size alone must
    // decide, before any reading.
    std::filesystem::resize_file(file, 17 * 1024 * 1024);
    PreferenceFileReport report;
    EXPECT_TRUE(readPreferenceFile(file, report).prefixes().empty());
    // Too large means left alone, unlike damaged contents, which are moved aside.
    EXPECT_TRUE(report.leftAlone);
    EXPECT_NE(report.problem.find("bytes long"), std::string::npos) << report.problem;
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
} // namespace gw::test
