#include "platform/kernel/LargePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace Kernel {

void AdviseLargePages(void* data, std::size_t bytes)
{
    constexpr std::size_t kPage = 4096, kLargePage = std::size_t(2) << 20;
    if (!data || bytes < 2 * kLargePage) return;
    // The advice covers whole pages; the buffer's first page may be shared with its neighbours.
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t start = (begin + kPage - 1) / kPage * kPage;
    madvise(reinterpret_cast<void*>(start), begin + bytes - start, MADV_HUGEPAGE);
}

} // namespace Kernel
