#pragma once
// Kernel::CPixelBlock: the owned pixel memory of a memory bitmap: rows top first, each
// padded to a multiple of 4 bytes, with the clip rectangle that goes with them.
#include "platform/win/Geometry.h"

#include <cstdint>
#include <memory>

namespace Kernel {

class CPixelBlock {
public:
    // Largest block a bitmap may allocate, so that a size read from outside cannot exhaust memory.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t(1) << 34;

    // Allocates zeroed rows for the size and depth (0 bits per pixel means 8); false for a size
    // below 1, a depth that is not whole bytes, a block above kMaxBytes or the thread's
    // allocation cap (Kernel::AllocationCap), or a failed allocation.
    // The clip rectangle becomes the whole block.
    bool Allocate(int width, int height, int bitsPerPixel);
    // Takes a new size and depth within the bytes already allocated (rows and slack), whose
    // contents stay as they are, not zeroed; false, and nothing changed, when they do not fit.
    bool Reshape(int width, int height, int bitsPerPixel);
    void Free();

    // Stride of a row of width pixels of bytesPerPixel, rounded up to 4; -1 when it does not fit an int.
    static std::int64_t Stride(std::int64_t width, int bytesPerPixel);

    BYTE* Data() { return m_data.get(); }
    const BYTE* Data() const { return m_data.get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; } // -1 when empty
    int Padding() const { return m_padding; }
    const CRect& Clip() const { return m_clip; }
    CRect SetClip(const CRect& rect);

private:
    struct FreeBytes {
        void operator()(BYTE* p) const;
    };
    // From calloc: fresh large blocks come zeroed from the system without a pass over them.
    std::unique_ptr<BYTE, FreeBytes> m_data;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = -1;
    int m_padding = 0;
    std::uint64_t m_capacity = 0; // bytes allocated
    CRect m_clip;
};

} // namespace Kernel
