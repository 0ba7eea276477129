/*
 * Checks the table that ties each suite's name and version to the pointer it fills: first against
 * the host's catalog, then for destinations that are present and distinct, and last for a few
 * suites looked up by name. The catalog comparison goes by index, so both arrays must keep the
 * same order and not merely the same contents.
 */
#include "shell/suite_table.h"
#include "shell/suites.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

TEST(SuiteTable, FollowsTheHostCatalogRowByRow) {
    for (int i = 0; i < kSuiteCount; ++i) {
        EXPECT_STREQ(suite_table[i].name, kSuiteCatalog[i].name) << "row " << i;
        EXPECT_EQ(suite_table[i].version, kSuiteCatalog[i].version) << "row " << i;
    }
}

TEST(SuiteTable, EveryRowHasADestinationOfItsOwn) {
    std::set<void*> destinations;
    for (const SuiteRow& row : suite_table) {
        EXPECT_NE(row.destination, nullptr) << row.name;
        destinations.insert(row.destination);
    }
    // The set keeps one copy of equal pointers, so two rows sharing a destination would make it
    // smaller than the table.
    EXPECT_EQ(destinations.size(), size_t(kSuiteCount));
}

TEST(SuiteTable, NamedSuitesLandInTheirPointers) {
    const struct {
        const char* name;
        void* destination;
    } cases[] = {
        {kSPBlocksSuite, &sBlocks},        {kAIPreferenceSuite, &sPreference},
        {kATETextRangeSuite, &sTextRange}, {kAIToolSuite, &sTool},
        {kADMBasicSuite, &sADMBasic},      {kADMNotifierSuite, &sADMNotifier},
    };
    for (const auto& c : cases) {
        const SuiteRow* found = nullptr;
        for (const SuiteRow& row : suite_table)
            if (std::strcmp(row.name, c.name) == 0) found = &row;
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->destination, c.destination) << c.name;
    }
}

} // namespace
