#include "host/runtime/host.h"
#include "host/runtime/suite_guard.h"
#include "tests/runtime/runtime_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gw::test {
namespace {

TEST(SuiteRegistry, OffersEveryCatalogSuiteAndCountsEachAcquisition) {
    ensureApplication();
    Host host(HostOptions{});
    for (const SuiteId& suite : kSuiteCatalog) {
        const void* table = nullptr;
        EXPECT_EQ(host.suites().acquire(suite.name, suite.version, &table), kNoErr) << suite.name;
        EXPECT_NE(table, nullptr) << suite.name;
    }
    // One acquisition for each catalog entry, so this also requires that building the host left
    // none of its own open.
    EXPECT_EQ(host.suites().totalOutstanding(), kSuiteCount);
    for (const SuiteId& suite : kSuiteCatalog)
        EXPECT_EQ(host.suites().release(suite.name, suite.version), kNoErr) << suite.name;
    EXPECT_EQ(host.suites().totalOutstanding(), 0);
}

HostErr bareSuiteFunction() {
    return kNoErr;
}

// A slot added without its wrapper would let an exception unwind through the module.
TEST(SuiteRegistry, EverySlotOfEveryTableIsGuarded) {
    EXPECT_FALSE(isGuardedSlot(reinterpret_cast<const void*>(&bareSuiteFunction)));
    EXPECT_TRUE(isGuardedSlot(reinterpret_cast<const void*>(guarded<bareSuiteFunction>)));

    ensureApplication();
    Host host(HostOptions{});
    bool sawArtSuite = false;
    host.suites().forEachTable([&](const std::string& name, const void* table, std::size_t bytes) {
        sawArtSuite = sawArtSuite || name == kAIArtSuite;
        ASSERT_EQ(bytes % sizeof(void*), 0u) << name << " is not a table of slots";
        for (std::size_t offset = 0; offset < bytes; offset += sizeof(void*)) {
            const void* slot = nullptr;
            std::memcpy(&slot, static_cast<const char*>(table) + offset, sizeof slot);
            if (slot) {
                EXPECT_TRUE(isGuardedSlot(slot))
                    << name << " slot " << offset / sizeof(void*) << " is not guarded";
            }
        }
    });
    EXPECT_TRUE(sawArtSuite);
}

TEST(SuiteRegistry, BalancesReleasesAndRefusesWhatItDoesNotOffer) {
    SuiteRegistry registry;
    // Only the address matters: the test checks that acquire hands back this very pointer.
    static const int table = 0;
    registry.add("Some Suite", 2, &table);
    registry.addEmptyTablesForUnusedSuites();
    const void* out = nullptr;

    ASSERT_EQ(registry.acquire("Some Suite", 2, &out), kNoErr);
    ASSERT_EQ(registry.acquire("Some Suite", 2, &out), kNoErr);
    EXPECT_EQ(out, &table);
    EXPECT_EQ(registry.outstanding("Some Suite"), 2);
    EXPECT_EQ(registry.release("Some Suite", 2), kNoErr);
    EXPECT_EQ(registry.release("Some Suite", 2), kNoErr);
    // Two acquisitions and two releases bring the count to 0; a third release must fail and leave
    // it there, not at -1.
    EXPECT_NE(registry.release("Some Suite", 2), kNoErr) << "released more often than acquired";
    EXPECT_EQ(registry.outstanding("Some Suite"), 0);

    EXPECT_EQ(registry.acquire("Some Suite", 3, &out), kSuiteNotFoundErr);
    // out still held &table from the earlier calls, so this shows that a refused acquire clears
    // it.
    EXPECT_EQ(out, nullptr);
    // A suite without operations gets its empty table; one with operations needs its group.
    EXPECT_EQ(registry.acquire(kAIMenuSuite, kAIMenuSuiteVersion, &out), kNoErr);
    EXPECT_EQ(registry.acquire(kAIArtSuite, kAIArtSuiteVersion, &out), kSuiteNotFoundErr);
}

TEST(SuiteRegistry, InjectedFailureRefusesOnlyTheNamedSuite) {
    ensureApplication();
    HostOptions options;
    options.faults.suites = {kAIToolSuite};
    Host host(options);
    const void* table = nullptr;
    EXPECT_EQ(host.suites().acquire(kAIToolSuite, kAIToolSuiteVersion, &table), kSuiteNotFoundErr);
    EXPECT_EQ(table, nullptr);
    // A refused acquisition must not be counted, or the host would seem to owe a release.
    EXPECT_EQ(host.suites().outstanding(kAIToolSuite), 0);
    EXPECT_EQ(host.suites().acquire(kAITimerSuite, kAITimerSuiteVersion, &table), kNoErr);
}

} // namespace
} // namespace gw::test
