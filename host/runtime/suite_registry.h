#pragma once
// Every suite the host offers, by name and version. Acquisitions are counted per suite so that
// releases can be checked to balance; a named suite can be made to fail for tests.

#include "hostapi/types.h"

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace gw {

class SuiteRegistry {
  public:
    // Registers the function table of a suite; the table must outlive the registry.
    template <class Suite> void add(const char* name, int32_t version, const Suite* table) {
        addTable(name, version, table, sizeof(Suite));
    }
    void addTable(const char* name, int32_t version, const void* table, std::size_t bytes);
    // Offers an empty table for every catalog suite nobody registered and that has no
    // operations in hostapi; other missing suites fail with kSuiteNotFoundErr.
    void addEmptyTablesForUnusedSuites();

    HostErr acquire(const char* name, int32_t version, const void** table);
    HostErr release(const char* name, int32_t version);

    int outstanding(const std::string& name) const; // acquisitions not yet released
    int totalOutstanding() const;
    std::map<std::string, int> outstandingBySuite() const; // only suites with some outstanding
    bool has(const std::string& name) const;
    // Every registered table, as raw slots, for checks that must cover them all.
    void forEachTable(const std::function<void(const std::string& name, const void* table,
                                               std::size_t bytes)>& visit) const;
    // Acquisitions granted and releases taken since the registry was made.
    long long acquisitionCount() const { return acquisitions_; }
    long long releaseCount() const { return releases_; }

    void failAcquisitionOf(const std::string& name) { failing_.insert(name); }
    void clearFailures() { failing_.clear(); }

  private:
    struct Entry {
        int32_t version = 0;
        const void* table = nullptr;
        std::size_t bytes = 0;
        int outstanding = 0;
    };
    // Looked up by the module's name strings on every message: no temporary string per lookup.
    std::map<std::string, Entry, std::less<>> suites_;
    std::set<std::string, std::less<>> failing_;
    long long acquisitions_ = 0;
    long long releases_ = 0;
};

// Each group of suites registers itself here; Host calls all three at start.
void registerCoreSuites(SuiteRegistry& registry);     // host/runtime/core_suites/
void registerDialogSuites(SuiteRegistry& registry);   // host/runtime/dialogs/
void registerDocumentSuites(SuiteRegistry& registry); // host/runtime/document_suites/

} // namespace gw
