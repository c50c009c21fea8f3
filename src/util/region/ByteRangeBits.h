#pragma once
// Which of a run of 4-byte pixels pass a test of byte ranges, as the bits of one word: for fills
// that keep a bit a pixel.
#include "platform/geom2d/O2DByteRanges.h"

#include <cstdint>

// Pixel i of the count (at most 64) from `pixels` on passes when bit i is set; the others are
// 0. Eight pixels at a time where the processor has AVX2, with the same bits as one at a time.
std::uint64_t ByteRangeBits(const O2DByteRanges& ranges, const BYTE* pixels, int count);
