// How suites are laid out: a suite is a table of function pointers whose operations sit at
// fixed slots. A slot's byte offset counts 4 bytes per slot on 32-bit hosts; on 64-bit hosts a
// slot is pointer-sized, so slot index = offset / 4 either way. Reserved slots fill the gaps.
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

// A suite with no operation the module calls; the host still offers it.
struct EmptySuite {
    GW_RESERVED(4);
};
