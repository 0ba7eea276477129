#pragma once
// Heap allocations made in this process, counted by this executable's own malloc, calloc and
// realloc, which every operator new, Qt container and module allocation goes through.

#include <cstdint>

namespace gw::bench {

std::uint64_t allocationCount();

} // namespace gw::bench
