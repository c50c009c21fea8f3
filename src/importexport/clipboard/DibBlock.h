#pragma once
// The packed-DIB block: a 40-byte information header, the colour table or bit-field masks, then
// the rows, each padded to 32 bits, in one heap block. Sizes are checked for overflow; a block
// whose size does not fit is refused.
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <optional>

namespace DibBlock {
// Where the pieces of a block lie.
struct Layout {
    size_t tableBytes = 0; // colour table or masks, after the header
    size_t rowStride = 0;  // bytes per row
    size_t pixelOffset = 0;
    size_t totalBytes = 0;
};

// The layout of a width x height block at bitCount bits with the given compression (0 plain,
// 3 bit fields); nothing for negative sides, a bit count of 0 or above 32, or sizes that overflow.
std::optional<Layout> LayoutOf(int width, int height, int bitCount, DWORD compression);
} // namespace DibBlock

// A new block with its header zeroed (the rest is not cleared), or null when the layout is
// refused or the memory cannot be had. Release it with FreeDIBBlock.
BYTE* AllocDIBBlock(int width, int height, int bitCount, DWORD compression);
// Releases a block from AllocDIBBlock; nothing for null.
void FreeDIBBlock(BYTE* block);
