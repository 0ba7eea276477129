// The host's own plug-in services: the basic suite of every message, memory blocks, access.
#pragma once

#include "hostapi/suite.h"
#include "hostapi/types.h"

// Comes with every message; not acquired.
struct SPBasicSuite {
    // +0 acquire a suite by name and version into *suite
    HostErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
    // +4 release a suite acquired before
    HostErr (*ReleaseSuite)(const char* name, int32_t version);
    // +8 non-zero when the two texts are equal
    int32_t (*IsEqual)(const char* a, const char* b);
    GW_RESERVED(1);
};
GW_SLOT(SPBasicSuite, AcquireSuite, 0);
GW_SLOT(SPBasicSuite, ReleaseSuite, 4);
GW_SLOT(SPBasicSuite, IsEqual, 8);
GW_SUITE_SIZE(SPBasicSuite, 16);

inline constexpr const char kSPBlocksSuite[] = "SP Blocks Suite";
inline constexpr int32_t kSPBlocksSuiteVersion = 2;
struct SPBlocksSuite {
    // +0 a block of size bytes, zero-filled; debugName shows in the host's accounts
    HostErr (*AllocateBlock)(size_t size, const char* debugName, void** block);
    // +4 frees a block allocated before
    HostErr (*FreeBlock)(void* block);
    // +8 grows or shrinks a block
    HostErr (*ReallocateBlock)(void* block, size_t size, const char* debugName, void** newBlock);
    GW_RESERVED(1);
};
GW_SLOT(SPBlocksSuite, AllocateBlock, 0);
GW_SLOT(SPBlocksSuite, FreeBlock, 4);
GW_SUITE_SIZE(SPBlocksSuite, 16);

inline constexpr const char kSPAccessSuite[] = "SP Access Suite";
inline constexpr int32_t kSPAccessSuiteVersion = 3;
using SPAccessSuite = EmptySuite;
