#include "platform/kernel/MovePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Kernel {

namespace {

std::size_t PageBytes()
{
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t PageOffset(const BYTE* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % PageBytes();
}

} // namespace

std::size_t SharedPageOffsetShift(const BYTE* to, const BYTE* from)
{
    return (PageOffset(to) + PageBytes() - PageOffset(from)) % PageBytes();
}

void MoveBytes(BYTE* to, BYTE* from, std::size_t bytes)
{
    // Fewer pages than this cost less to copy than to move.
    constexpr std::size_t kLeastPagesMoved = 16;
    const std::size_t page = PageBytes();
    const std::size_t head = std::min(bytes, (page - PageOffset(to)) % page);
    std::size_t whole = PageOffset(to) == PageOffset(from) ? (bytes - head) / page * page : 0;
    if (whole < kLeastPagesMoved * page) whole = 0;
    std::memcpy(to, from, head);
    // The source keeps its mapping (fresh pages where the moved ones were), so that whoever
    // owns it frees it as usual.
    if (whole && mremap(from + head, whole, whole, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, to + head) == MAP_FAILED) {
        // The system may have let go of the target's pages before it refused: they are mapped
        // again (their bytes are all written below), or the target's memory is gone.
        if (mmap(to + head, whole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            std::abort();
        std::memcpy(to + head, from + head, whole);
    }
    std::memcpy(to + head + whole, from + head + whole, bytes - head - whole);
}

} // namespace Kernel
