/*
 * Keeps a bitmap's pixels in one zeroed allocation and records how its rows lie in it. Allocate
 * checks the request, obtains the memory and leaves the shape to Reshape, which can later lay out
 * another size in the same bytes. Reshape measures against m_capacity, so Allocate must set that
 * first.
 */
#include "platform/kernel/PixelBlock.h"

#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/LargePages.h"
#include "platform/kernel/PixelBlockSlack.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace Kernel {

std::int64_t CPixelBlock::Stride(std::int64_t width, int bytesPerPixel)
{
    // Five pixels of 3 bytes take 15 bytes, rounded up to a stride of 16.
    const std::int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    return stride > INT_MAX ? -1 : stride;
}

bool CPixelBlock::Allocate(int width, int height, int bitsPerPixel)
{
    if (width < 1 || height < 1) return false;
    if (bitsPerPixel == 0) bitsPerPixel = 8;
    if (bitsPerPixel < 8 || bitsPerPixel % 8 != 0 || bitsPerPixel > 128) return false;
    const int bytesPerPixel = bitsPerPixel / 8;
    const std::int64_t stride = Stride(width, bytesPerPixel);
    if (stride < 0 || std::uint64_t(stride) * std::uint64_t(height) > kMaxBytes) return false;
    const std::uint64_t rowsBytes = std::uint64_t(stride) * std::uint64_t(height);
    if (!AllocationCap::Permits(rowsBytes + PixelBlockSlack(height))) return false;

    // The rows, and the slack after them that decoders may use (PixelBlockSlack.h).
    const size_t bytes = size_t(rowsBytes + PixelBlockSlack(height));
    std::unique_ptr<BYTE, FreeBytes> data(static_cast<BYTE*>(std::calloc(bytes, 1)));
    if (!data) return false;
    AdviseLargePages(data.get(), bytes);
    // The old block is released only now, after the checks and the allocation have passed, so a
    // refused request leaves the previous pixels in place.
    m_data = std::move(data);
    m_capacity = bytes;
    return Reshape(width, height, bitsPerPixel);
}

bool CPixelBlock::Reshape(int width, int height, int bitsPerPixel)
{
    if (!m_data || width < 1 || height < 1) return false;
    if (bitsPerPixel == 0) bitsPerPixel = 8;
    if (bitsPerPixel < 8 || bitsPerPixel % 8 != 0 || bitsPerPixel > 128) return false;
    const int bytesPerPixel = bitsPerPixel / 8;
    const std::int64_t stride = Stride(width, bytesPerPixel);
    // The slack grows with the height: a 100 × 10 block at 8 bits has 1000 + 74 bytes, so 20 × 50
    // is refused, needing 1000 + 114.
    if (stride < 0 || std::uint64_t(stride) * std::uint64_t(height) + PixelBlockSlack(height) > m_capacity) return false;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_padding = int(stride - std::int64_t(width) * bytesPerPixel);
    m_clip = CRect(0, 0, width, height);
    return true;
}

void CPixelBlock::FreeBytes::operator()(BYTE* p) const
{
    std::free(p);
}

void CPixelBlock::Free()
{
    m_data.reset();
    m_width = m_height = 0;
    m_bitsPerPixel = -1;
    m_padding = 0;
    m_capacity = 0;
    m_clip = CRect();
}

CRect CPixelBlock::SetClip(const CRect& rect)
{
    // Stores the rectangle as given, without cutting it to the block, and hands back the previous
    // one.
    return std::exchange(m_clip, rect);
}

} // namespace Kernel
