/*
 * Loads real module files, built along with the tests, and checks what the host makes of them. A
 * Host takes the files from its options, either as a list or as a folder to search, and start()
 * sends Startup to the modules that loaded. The tests then look at the host's module list, its
 * objects and the captured log. Other cases read a module's string resources, mix broken files
 * with a good one, and reload a module while it holds globals.
 */
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/resources/elf_section.h"
#include "tests/runtime/runtime_fixture.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

class ModuleLoading : public ScratchTest {
  protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ensureApplication();
    }

    // The texts of the alerts so far, in log order.
    std::vector<QString> alerts() const {
        std::vector<QString> texts;
        for (const auto& record : log_.of("alert"))
            texts.push_back(record.value("text").toString());
        return texts;
    }

    LogCapture log_;
};

TEST_F(ModuleLoading, CallsTheEntryPointItsPropertyListNames) {
    HostOptions options;
    options.modules = {GW_TEST_MODULE};
    Host host(options);
    host.start();
    ASSERT_EQ(host.modules().size(), 1u);
    EXPECT_EQ(host.modules()[0]->name, "Test Module");
    const auto messages = log_.of("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].value("caller").toString(), "SP Interface");
    EXPECT_EQ(messages[0].value("selector").toString(), "Startup");
    // The default of -1 makes a record without a result fail, where a plain toInt() would read it
    // as 0, that is, as success.
    EXPECT_EQ(messages[0].value("result").toInt(-1), 0);
    // The timer is the test module's own, so its Startup code really ran.
    EXPECT_EQ(host.objects().timers().size(), 1u);
}

TEST_F(ModuleLoading, ReadsStringListsFromTheModulesOwnResourcesAsLatin1) {
    HostOptions options;
    options.modules = {GW_TEST_MODULE};
    Host host(options);
    host.start();
    const void* table = nullptr;
    ASSERT_EQ(host.suites().acquire(kADMBasicSuite, kADMBasicSuiteVersion, &table), kNoErr);
    const auto& basic = *static_cast<const ADMBasicSuite*>(table);
    const PluginRef self = host.modules()[0]->ref();
    char text[16] = "unchanged";
    // List 200 has its text at index 1. The é arrives as the single byte E9, where UTF-8 would
    // need two.
    EXPECT_EQ(basic.GetIndexString(self, 200, 1, text, sizeof text), kNoErr);
    EXPECT_STREQ(text, "caf\xE9");
    // An index past the end is no error but gives an empty text; the buffer still held the earlier
    // one, so the call must have written to it.
    EXPECT_EQ(basic.GetIndexString(self, 200, 7, text, sizeof text), kNoErr);
    EXPECT_STREQ(text, "") << "past the end of the list";
    // A list that does not exist, unlike a missing entry, is an error.
    EXPECT_NE(basic.GetIndexString(self, 201, 0, text, sizeof text), kNoErr);
}

// A copy of the good module whose resource archive no longer begins as one.
void damageResources(const std::filesystem::path& module) {
    // The ASSERT below leaves only this helper, not the test that called it.
    const auto range = resources::findElfSection(module, ".gwres");
    ASSERT_TRUE(range);
    // Opened for reading as well as writing, because opening for output alone would empty the
    // file. Four bytes change in place and its size stays the same.
    std::fstream file(module, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(range->offset));
    file.write("XXXX", 4);
}

TEST_F(ModuleLoading, ReportsEachFileItCannotDriveAndLoadsTheRest) {
    const auto folder = path("plug-ins");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(GW_TEST_MODULE, folder / "good.aip");
    std::filesystem::copy_file(GW_TEST_MODULE, folder / "damaged.aip");
    damageResources(folder / "damaged.aip");
    write(folder / "notes.txt", "not a module at all\n");
    std::filesystem::copy_file(GW_TEST_MODULE_WRONG_KIND, folder / "kind.aip");
    std::filesystem::copy_file(GW_TEST_MODULE_WRONG_VERSION, folder / "version.aip");
    std::filesystem::copy_file(GW_TEST_MODULE_NO_ENTRY, folder / "entry.aip");

    HostOptions options;
    options.pluginsFolder = folder;
    Host host(options);
    host.start();

    ASSERT_EQ(host.modules().size(), 1u);
    EXPECT_EQ(host.modules()[0]->file, folder / "good.aip");
    // Maps file name to reason, so that the order in which the folder is read does not matter.
    std::map<std::string, std::string> reasons;
    for (const auto& record : log_.of("module-error"))
        reasons[std::filesystem::path(record.value("file").toString().toStdString())
                    .filename()
                    .string()] = record.value("reason").toString().toStdString();
    const std::map<std::string, std::string> expected = {
        {"damaged.aip", "damaged resource section"}, {"notes.txt", "not a module file"},
        {"kind.aip", "kind is 'SPEX', not 'SPEA'"},  {"version.aip", "interface version 3"},
        {"entry.aip", "no entry point \"Nowhere\""},
    };
    // Compared before the loop, since reasons[file] adds an empty entry for a name that is
    // missing.
    ASSERT_EQ(reasons.size(), expected.size());
    for (const auto& [file, reason] : expected)
        EXPECT_NE(reasons[file].find(reason), std::string::npos) << file << ": " << reasons[file];
    EXPECT_EQ(log_.of("message").size(), 1u) << "only the good module gets Startup";
}

TEST_F(ModuleLoading, ReloadMapsTheCodeAgainAndHandsBackTheGlobalsSlot) {
    HostOptions options;
    options.modules = {GW_TEST_MODULE};
    Host host(options);
    host.start();
    host.reload();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0], "reloaded: globals kept, fresh code, startups 1");
    // The module's globals are a block that the host keeps count of, so the pointer must still be
    // found among its blocks after the reload.
    void* kept = host.modules()[0]->globals;
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(host.objects().blocks.count(kept), 1u) << "the same block, not a new one";

    host.quit();
    // After quit the module is still listed, but its slot is cleared and the block freed, which is
    // why no leak is logged.
    EXPECT_EQ(host.modules()[0]->globals, nullptr);
    EXPECT_TRUE(host.objects().blocks.empty());
    EXPECT_TRUE(log_.of("leak").empty());
}

} // namespace
} // namespace gw::test
