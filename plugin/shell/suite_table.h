// The host suites the module acquires around every message, and the count that keeps
// acquisition and release at the outermost of nested calls.
#pragma once

#include "hostapi/hostapi.h"

#include <array>

struct SuiteRow {
    const char* name;
    int32_t version;
    void* destination; // a module-wide `const Suite*`, non-null while acquired
};

extern const std::array<SuiteRow, kSuiteCount> suite_table;

// How many PluginMain calls are inside the acquired region right now.
extern int16_t suite_nesting;

// Walks suite_table at the outermost call only; always counts the call in.
HostErr AcquireSuites(const SPBasicSuite* basic);
// Walks suite_table back at the outermost call only; always counts the call out.
void ReleaseSuites(const SPBasicSuite* basic);
