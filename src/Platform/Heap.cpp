#include "Platform/Heap.h"

#include <malloc.h>

namespace {

/// The allocator's own starting bounds; setting them keeps them there.
constexpr int largeBlock = 128 * 1024, keptFree = 128 * 1024;

} // namespace

void Heap::giveBackFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, keptFree);
}

void Heap::giveBackFreedPages()
{
    malloc_trim(0);
}
