// SP Basic (with every message) and SP Blocks: suite acquisition, text comparison, memory.
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/suite_guard.h"

#include <cstdlib>
#include <cstring>

namespace gw::core {

namespace {

// Without a running host there is no registry to ask, so each suite counts as not found.
HostErr AcquireSuite(const char* name, int32_t version, const void** suite) {
    if (!Host::running()) return kSuiteNotFoundErr;
    return Host::current().suites().acquire(name, version, suite);
}

HostErr ReleaseSuite(const char* name, int32_t version) {
    if (!Host::running()) return kSuiteNotFoundErr;
    return Host::current().suites().release(name, version);
}

// A null text equals nothing, so two nulls give 0 and strcmp never sees one.
int32_t IsEqual(const char* a, const char* b) {
    return a && b && std::strcmp(a, b) == 0;
}

// Private to this unit; the rest of the host reaches it through basicSuite().
const SPBasicSuite kBasicSuite = [] {
    SPBasicSuite s{};
    s.AcquireSuite = guarded<AcquireSuite>;
    s.ReleaseSuite = guarded<ReleaseSuite>;
    s.IsEqual = guardedValue<IsEqual>;
    return s;
}();

// The block arrives zeroed. A request for 0 bytes still takes one, so that a null from calloc can
// only mean failure, while the recorded size stays 0.
HostErr AllocateBlock(size_t size, const char* debugName, void** block) {
    if (!block) return kBadParameterErr;
    *block = nullptr;
    if (!Host::running()) return kOutOfMemoryErr;
    void* memory = std::calloc(size ? size : 1, 1);
    if (!memory) return kOutOfMemoryErr;
    // The table of live blocks is what FreeBlock and ReallocateBlock check a pointer against.
    Host::current().objects().blocks[memory] = Block{size, debugName ? debugName : ""};
    *block = memory;
    return kNoErr;
}

// The pointer is looked up before it is freed, so an unknown pointer or null gives an error
// instead of reaching free.
HostErr FreeBlock(void* block) {
    if (!Host::running()) return kBadParameterErr;
    auto& blocks = Host::current().objects().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) return kBadParameterErr; // not ours, or freed already
    std::free(block);
    blocks.erase(it);
    return kNoErr;
}

// A null block makes this a plain allocation. On the other failures *newBlock is not written.
HostErr ReallocateBlock(void* block, size_t size, const char* debugName, void** newBlock) {
    if (!newBlock) return kBadParameterErr;
    if (!block) return AllocateBlock(size, debugName, newBlock);
    if (!Host::running()) return kBadParameterErr;
    auto& blocks = Host::current().objects().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) return kBadParameterErr;
    // Read before the entry is erased below, because it marks where the new bytes begin.
    const size_t oldSize = it->second.size;
    void* memory = std::realloc(block, size ? size : 1);
    if (!memory) return kOutOfMemoryErr; // the old block stays valid
    // realloc leaves added bytes undefined, so they are cleared to match AllocateBlock: growing
    // from 16 to 24 clears bytes 16 to 23.
    if (size > oldSize) std::memset(static_cast<char*>(memory) + oldSize, 0, size - oldSize);
    // The old entry goes first because realloc may return the same address; erasing after the
    // insertion would then drop the new record.
    blocks.erase(it);
    blocks[memory] = Block{size, debugName ? debugName : ""};
    *newBlock = memory;
    return kNoErr;
}

} // namespace

const SPBasicSuite* basicSuite() {
    return &kBasicSuite;
}

const SPBlocksSuite kBlocksTable = [] {
    SPBlocksSuite s{};
    s.AllocateBlock = guarded<AllocateBlock>;
    s.FreeBlock = guarded<FreeBlock>;
    s.ReallocateBlock = guarded<ReallocateBlock>;
    return s;
}();

} // namespace gw::core
