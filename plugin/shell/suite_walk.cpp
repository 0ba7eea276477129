// Acquiring and releasing the suites around a message. Only the outermost call walks the
// table: a call that arrives while a modal dialog runs uses what the outer call acquired.
#include "shell/suite_table.h"
#include "shell/suites.h"

#include <cstdio>
#include <cstring>

int16_t suite_nesting = 0;

namespace {

// The destinations are typed suite pointers; copying the bytes keeps the access well-defined.
void SetDestination(const SuiteRow& row, const void* table) {
    std::memcpy(row.destination, &table, sizeof table);
}

bool HasDestination(const SuiteRow& row) {
    const void* table = nullptr;
    std::memcpy(&table, row.destination, sizeof table);
    return table != nullptr;
}

void AlertAcquisitionFailure(HostErr error, const SuiteRow& row) {
    char text[256];
    std::snprintf(text, sizeof text, "Error: %d, suite: %s, version: %d!", int(error), row.name,
                  int(row.version));
    sADMBasic->MessageAlert(text);
}

} // namespace

HostErr AcquireSuites(const SPBasicSuite* basic) {
    HostErr result = kNoErr;
    if (suite_nesting == 0) {
        for (const SuiteRow& row : suite_table) {
            const void* table = nullptr;
            result = basic->AcquireSuite(row.name, row.version, &table);
            // A failed row must read as missing, never as a table left from an earlier call.
            SetDestination(row, result == kNoErr ? table : nullptr);
            if (result != kNoErr && sADMBasic != nullptr) {
                AlertAcquisitionFailure(result, row);
                break;
            }
        }
    }
    ++suite_nesting;
    return result;
}

void ReleaseSuites(const SPBasicSuite* basic) {
    if (suite_nesting == 1) {
        for (const SuiteRow& row : suite_table) {
            // A suite that was never acquired has nothing to give back; releasing it would
            // unbalance the host's count and stop the walk before the rows after it.
            if (!HasDestination(row)) continue;
            if (basic->ReleaseSuite(row.name, row.version) != kNoErr) break;
            SetDestination(row, nullptr);
        }
    }
    --suite_nesting;
}
