/*
 * Allocates and frees blocks aligned to 2 MiB: CLargeFloats takes its memory from
 * AllocateHugePageBlock, and its deleter must stay std::free to match std::aligned_alloc.
 */
#include "platform/raster/filters/LargeFloats.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}

void* AllocateHugePageBlock(size_t bytes)
{
    // Rounded up to whole huge pages, at least one, because std::aligned_alloc wants a multiple of
    // the alignment: 3 MiB becomes 4 MiB.
    const size_t rounded = (std::max<size_t>(bytes, 1) + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (!block) throw std::bad_alloc();
    madvise(block, rounded, MADV_HUGEPAGE); // a request: without huge pages the block serves as it is
    return block;
}

CLargeFloats::CLargeFloats(size_t count)
{
    m_data.reset(static_cast<float*>(AllocateHugePageBlock(count * sizeof(float))));
}

void CLargeFloats::Free::operator()(float* p) const { std::free(p); }
