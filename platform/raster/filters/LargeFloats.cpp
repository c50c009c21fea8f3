#include "platform/raster/filters/LargeFloats.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}

CLargeFloats::CLargeFloats(size_t count)
{
    const size_t bytes = (std::max<size_t>(count, 1) * sizeof(float) + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, bytes);
    if (!block) throw std::bad_alloc();
    madvise(block, bytes, MADV_HUGEPAGE); // a request: without huge pages the block serves as it is
    m_data.reset(static_cast<float*>(block));
}

void CLargeFloats::Free::operator()(float* p) const { std::free(p); }
