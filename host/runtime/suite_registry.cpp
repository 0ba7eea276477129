/*
 * Holds one entry per suite name: a version, a pointer to a table owned elsewhere, and the number
 * of acquisitions not yet released. Registration fills the entries, and a later pass gives an
 * empty table to catalog suites that need no functions. Acquire and release then move the
 * per-suite counts and the running totals together, and the message dispatcher reads both to log
 * each call and find leaks.
 */
#include "host/runtime/suite_registry.h"

#include "hostapi/hostapi.h"

#include <type_traits>

namespace gw {

namespace {

// The suites hostapi declares, and whether any operation is declared for them. Catalog suites
// not listed here have no declared operations at all.
struct DeclaredSuite {
    const char* name;
    bool hasOperations;
};

// Compares type identity, so only a suite type that is an alias of EmptySuite counts as having no
// operations; a distinct struct would count as having some.
template <class Suite> constexpr bool kHasOperations = !std::is_same_v<Suite, EmptySuite>;

#define GW_DECLARED(Suite)                                                                         \
    DeclaredSuite {                                                                                \
        k##Suite, kHasOperations<Suite>                                                            \
    }
constexpr DeclaredSuite kDeclaredSuites[] = {
    GW_DECLARED(ADMBasicSuite),       GW_DECLARED(ADMDialogSuite),
    GW_DECLARED(ADMItemSuite),        GW_DECLARED(ADMListSuite),
    GW_DECLARED(ADMEntrySuite),       GW_DECLARED(ADMIconSuite),
    GW_DECLARED(ADMTrackerSuite),     GW_DECLARED(ADMDrawerSuite),
    GW_DECLARED(ADMNotifierSuite),    GW_DECLARED(AIPluginSuite),
    GW_DECLARED(AIPluginGroupSuite),  GW_DECLARED(AIMdMemorySuite),
    GW_DECLARED(AIRealMathSuite),     GW_DECLARED(AIRealBezierSuite),
    GW_DECLARED(AIArtSuite),          GW_DECLARED(AIArtSetSuite),
    GW_DECLARED(AILayerSuite),        GW_DECLARED(AIRuntimeSuite),
    GW_DECLARED(AIUserSuite),         GW_DECLARED(AIPathSuite),
    GW_DECLARED(AIPathStyleSuite),    GW_DECLARED(AIPreferenceSuite),
    GW_DECLARED(AIDocumentSuite),     GW_DECLARED(AIDocumentViewSuite),
    GW_DECLARED(AIDocumentListSuite), GW_DECLARED(AIUndoSuite),
    GW_DECLARED(AIAnnotatorSuite),    GW_DECLARED(AIHitTestSuite),
    GW_DECLARED(AICursorSnapSuite),   GW_DECLARED(AIUnicodeStringSuite),
    GW_DECLARED(AITextFrameSuite),    GW_DECLARED(AIFontSuite),
    GW_DECLARED(AITransformArtSuite), GW_DECLARED(AIArtStyleSuite),
    GW_DECLARED(AIArtboardSuite),     GW_DECLARED(AIMenuSuite),
    GW_DECLARED(AIToolSuite),         GW_DECLARED(AITimerSuite),
    GW_DECLARED(AINotifierSuite),     GW_DECLARED(ATEDocumentTextResourcesSuite),
    GW_DECLARED(ATECharStyleSuite),   GW_DECLARED(ATECharFeaturesSuite),
    GW_DECLARED(ATETextRangeSuite),   GW_DECLARED(SPBlocksSuite),
    GW_DECLARED(SPAccessSuite),
};
#undef GW_DECLARED

// An unlisted name gives false, the same answer as a listed suite without operations.
bool hasDeclaredOperations(const std::string& name) {
    for (const auto& suite : kDeclaredSuites)
        if (name == suite.name) return suite.hasOperations;
    return false;
}

// Shared by every suite without operations: nothing in it is ever called.
const EmptySuite kEmptyTable{};

} // namespace

// Adding a name again replaces its version and table but keeps the outstanding count, so earlier
// acquisitions can still be released if the version is unchanged.
void SuiteRegistry::addTable(const char* name, int32_t version, const void* table,
                             std::size_t bytes) {
    Entry& entry = suites_[name];
    entry.version = version;
    entry.table = table;
    entry.bytes = bytes;
}

void SuiteRegistry::forEachTable(
    const std::function<void(const std::string&, const void*, std::size_t)>& visit) const {
    for (const auto& [name, entry] : suites_)
        visit(name, entry.table, entry.bytes);
}

// A suite with declared operations that nobody registered is passed over: a module calling through
// the empty table would read slots that do not exist, whereas a failed acquire tells it the suite
// is missing.
void SuiteRegistry::addEmptyTablesForUnusedSuites() {
    for (const SuiteId& suite : kSuiteCatalog)
        if (!suites_.contains(suite.name) && !hasDeclaredOperations(suite.name))
            add(suite.name, suite.version, &kEmptyTable);
}

HostErr SuiteRegistry::acquire(const char* name, int32_t version, const void** table) {
    if (!name || !table) return kBadParameterErr;
    *table = nullptr;
    // The version must match exactly: with 3 registered, asking for 2 or 4 fails. Every failure
    // from here on leaves the caller's pointer null and the counts untouched.
    auto it = suites_.find(name);
    if (it == suites_.end() || it->second.version != version || failing_.contains(name))
        return kSuiteNotFoundErr;
    ++it->second.outstanding;
    ++acquisitions_;
    *table = it->second.table;
    return kNoErr;
}

HostErr SuiteRegistry::release(const char* name, int32_t version) {
    if (!name) return kBadParameterErr;
    // The forced-failure set is not consulted here, so a suite acquired before it was made to fail
    // can still be given back.
    auto it = suites_.find(name);
    if (it == suites_.end() || it->second.version != version) return kSuiteNotFoundErr;
    // Keeps the count from going negative: after two acquires, a third release is refused and not
    // counted.
    if (it->second.outstanding == 0) return kBadParameterErr; // never acquired
    --it->second.outstanding;
    ++releases_;
    return kNoErr;
}

int SuiteRegistry::outstanding(const std::string& name) const {
    auto it = suites_.find(name);
    return it == suites_.end() ? 0 : it->second.outstanding;
}

int SuiteRegistry::totalOutstanding() const {
    int total = 0;
    for (const auto& [name, entry] : suites_)
        total += entry.outstanding;
    return total;
}

bool SuiteRegistry::has(const std::string& name) const {
    return suites_.contains(name);
}

// Fully released suites are absent, which the leak report reads as zero: a count of 2 last time
// and 3 now reports 1.
std::map<std::string, int> SuiteRegistry::outstandingBySuite() const {
    std::map<std::string, int> result;
    for (const auto& [name, entry] : suites_)
        if (entry.outstanding > 0) result.emplace(name, entry.outstanding);
    return result;
}

} // namespace gw
