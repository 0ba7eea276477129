/*
 * Calls the preference suite as a module would and checks three things against each other: the
 * error code, the value handed back and the host's store. The log shows each read and write as
 * well. The fixture builds the host with one injected fault, so that writes to the key "scale"
 * fail while other keys work.
 */
#include "host/runtime/host.h"
#include "host/runtime/preference_store.h"
#include "tests/runtime/runtime_fixture.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

class PreferenceSuite : public ::testing::Test {
  protected:
    // The host is made here and not as a plain member, because the application must exist and the
    // fault must be in the options first.
    PreferenceSuite() {
        ensureApplication();
        HostOptions options;
        options.faults.prefWrites = {"scale"};
        host_ = std::make_unique<Host>(options);
        const void* table = nullptr;
        EXPECT_EQ(host_->suites().acquire(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &table),
                  kNoErr);
        suite_ = static_cast<const AIPreferenceSuite*>(table);
    }

    LogCapture log_;
    std::unique_ptr<Host> host_;
    const AIPreferenceSuite* suite_ = nullptr;
};

TEST_F(PreferenceSuite, AMissingKeyIsNoErrorAndLeavesTheValue) {
    int32_t value = 42;
    EXPECT_EQ(suite_->GetIntegerPreference("Gaugewren", "precision", &value), kNoErr);
    // The caller's value doubles as its default, so it must stay as it was.
    EXPECT_EQ(value, 42);
    const auto reads = log_.of("pref-read");
    ASSERT_EQ(reads.size(), 1u);
    // The whole record is compared: a missing key is logged with a null value.
    EXPECT_EQ(reads[0], (QJsonObject{{"ev", "pref-read"},
                                     {"prefix", "Gaugewren"},
                                     {"key", "precision"},
                                     {"type", "int"},
                                     {"value", QJsonValue()}}));
}

TEST_F(PreferenceSuite, NullAndEmptyPrefixBothNameTheHostsOwn) {
    EXPECT_EQ(suite_->PutRealPreference(nullptr, "constrain/angle", 45.0), kNoErr);
    double angle = 0;
    EXPECT_EQ(suite_->GetRealPreference("", "constrain/angle", &angle), kNoErr);
    EXPECT_EQ(angle, 45.0);
    // A null prefix is stored as the empty one.
    EXPECT_NE(host_->preferences().find("", "constrain/angle"), nullptr);
    EXPECT_EQ(log_.of("pref-write").at(0).value("prefix").toString(), "");
}

TEST_F(PreferenceSuite, StoredNumbersReadAsTheTypeAskedForButTextOnlyAsText) {
    host_->preferences().put("", "rulerType", int32_t{3});
    host_->preferences().put("", "name", std::string("three"));
    double real = 0;
    int32_t whole = -1;
    EXPECT_EQ(suite_->GetRealPreference("", "rulerType", &real), kNoErr);
    // A stored int 3 is widened to 3.0 on reading.
    EXPECT_EQ(real, 3.0);
    EXPECT_EQ(suite_->GetIntegerPreference("", "name", &whole), kNoErr);
    // Text is not converted: the read counts as a missing key, with no error and the -1 kept.
    EXPECT_EQ(whole, -1);
}

TEST_F(PreferenceSuite, AnInjectedWriteFailureStoresNothing) {
    EXPECT_EQ(suite_->PutRealPreference("Gaugewren", "scale", 2.0), kInjectedFaultErr);
    // The write fails before the store changes, yet it is logged with its error.
    EXPECT_EQ(host_->preferences().find("Gaugewren", "scale"), nullptr);
    EXPECT_EQ(log_.of("pref-write").at(0).value("result").toInt(), kInjectedFaultErr);
    EXPECT_EQ(suite_->PutIntegerPreference("Gaugewren", "precision", 2), kNoErr);
}

TEST_F(PreferenceSuite, TextsTravelAsLatin1AndFitTheBuffer) {
    int32_t found = 1;
    EXPECT_EQ(suite_->HasPrefix("Gaugewren", &found), kNoErr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(suite_->PutStringPreference("Gaugewren", "label", "50\xB0"), kNoErr);
    // The module's single byte B0 is kept in the store as UTF-8.
    EXPECT_EQ(std::get<std::string>(*host_->preferences().find("Gaugewren", "label")), "50°");
    char buffer[3];
    EXPECT_EQ(suite_->GetStringPreference("Gaugewren", "label", buffer, sizeof buffer), kNoErr);
    // Three characters and the closing zero need four bytes. With three, the text is cut to "50"
    // and still ends in a zero.
    EXPECT_STREQ(buffer, "50");
    EXPECT_EQ(suite_->HasPrefix("Gaugewren", &found), kNoErr);
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace gw::test
