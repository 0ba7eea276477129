/*
 * Checks the suite catalog, a fixed table of names and versions, against the header constants, and
 * checks how error codes are packed into integers. The catalog tests look names up through
 * catalogIndex().
 */
#include "hostapi/hostapi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Compares text, not pointers, and gives the first match, or -1 for an unknown name, so check the
// result before using it as an index.
int catalogIndex(const char* name) {
    for (int i = 0; i < kSuiteCount; ++i)
        if (std::strcmp(kSuiteCatalog[i].name, name) == 0) return i;
    return -1;
}

TEST(SuiteCatalog, NamesAreUniqueAndFramedBySPAndADMSuites) {
    std::set<std::string> names;
    for (const SuiteId& s : kSuiteCatalog)
        names.insert(s.name);
    // A set drops duplicates, so the sizes agree only if no name occurs twice.
    EXPECT_EQ(names.size(), size_t(kSuiteCount));
    EXPECT_STREQ(kSuiteCatalog[0].name, kSPBlocksSuite);
    EXPECT_EQ(catalogIndex(kADMBasicSuite), 118);
    EXPECT_STREQ(kSuiteCatalog[126].name, kADMNotifierSuite);
}

TEST(SuiteCatalog, NamedSuitesCarryTheVersionsOfTheirHeaders) {
    struct Case {
        const char* name;
        int32_t version;
    } cases[] = {
        {kAIArtSuite, kAIArtSuiteVersion},
        {kAIPathSuite, kAIPathSuiteVersion},
        {kAIDocumentViewSuite, kAIDocumentViewSuiteVersion},
        {kAIPreferenceSuite, kAIPreferenceSuiteVersion},
        {kAIToolSuite, kAIToolSuiteVersion},
        {kATECharFeaturesSuite, kATECharFeaturesSuiteVersion},
        {kADMDrawerSuite, kADMDrawerSuiteVersion},
        {kSPBlocksSuite, kSPBlocksSuiteVersion},
    };
    for (const Case& c : cases) {
        int i = catalogIndex(c.name);
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(kSuiteCatalog[i].version, c.version) << c.name;
    }
}

TEST(ErrorCodes, FourCharactersFirstInMostSignificantByte) {
    // For example kStopErr: 0x53, 0x54, 0x4F, 0x50 are S, T, O, P.
    EXPECT_EQ(kSuiteNotFoundErr, 0x53214664);
    EXPECT_EQ(kStopErr, 0x53544F50);
    EXPECT_EQ(kBadToolIconErr, 0x2169636F);
}

} // namespace
