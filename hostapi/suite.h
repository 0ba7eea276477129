// How suites are laid out: a suite is a table of function pointers whose operations sit at
// fixed slots. A slot's byte offset counts 4 bytes per slot on 32-bit hosts; on 64-bit hosts a
// slot is pointer-sized, so slot index = offset / 4 either way. Reserved slots fill the gaps.
//
// Results: an operation returning HostErr (or TextEngineErr) gives 0 on success and a non-zero
// code on failure, as a rule four letters (FourCharCode), or -108 when memory ran out. What an
// out-parameter holds counts only after success; on failure a handle or reference out-parameter
// is null, so releasing it is harmless, and any other keeps no promised value. Operations that
// return a value in place of a code give 0 (or null) when they fail.
#pragma once

#include <cstddef>

#define GW_CONCAT_(a, b) a##b
#define GW_CONCAT(a, b) GW_CONCAT_(a, b)

// Unused slots between named operations.
#define GW_RESERVED(count) void* GW_CONCAT(reserved_, __LINE__)[count]

// Checks that an operation sits at the byte offset the interface gives it.
#define GW_SLOT(Suite, field, offset)                                                              \
    static_assert(offsetof(Suite, field) == (offset) / 4 * sizeof(void*),                          \
                  #Suite "::" #field " is not at offset " #offset)

// Checks a suite's whole size, so its last slots are pinned too.
#define GW_SUITE_SIZE(Suite, bytesOn32Bit)                                                         \
    static_assert(sizeof(Suite) == (bytesOn32Bit) / 4 * sizeof(void*),                             \
                  #Suite " is not " #bytesOn32Bit " bytes on a 32-bit host")

// A suite with no operation the module calls; the host still offers it.
struct EmptySuite {
    GW_RESERVED(4);
};
GW_SUITE_SIZE(EmptySuite, 16);
