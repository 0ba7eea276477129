#include "allocation_counter.h"

#include <atomic>
#include <cstddef>

// glibc's own allocator under its exported internal names; defining malloc here puts ours in
// front of it for the whole process, shared libraries included.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
}

namespace {
std::atomic<std::uint64_t> allocations{0};
}

extern "C" {

void* malloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

} // extern "C"

namespace gw::bench {

std::uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace gw::bench
