#pragma once
// The median of 8-bit samples over small squares (side 2r + 1), for every channel of
// interleaved pixels at once: for 64 samples side by side (32 without AVX-512), the median's
// bits are settled from the highest down, each by counting the window's samples at or above
// the value found so far with that bit set. The work grows with r², but the samples side by
// side share every instruction, which for small squares beats keeping histograms. Windows must
// lie wholly inside the bitmap; the median is the lower middle value.
#include "platform/raster/filters/ConstantTimeMedian.h"

// Radii whose window counts fit a byte.
constexpr int kMostBitSearchMedianRadius = 7;

// The medians of all in.step samples of each pixel of rect (in.bits: the first sample of the
// first pixel) into the same places of out, which has in's stride and shares no samples with
// it; the windows of rect's pixels lie inside in. Returns false, writing nothing, for a radius
// out of 1 .. kMostBitSearchMedianRadius, bitmap rows narrower than the samples side by side
// plus both sides' reach, or a processor without AVX2.
bool BitSearchMedian8(const CByteChannel& in, BYTE* out, const CRect& rect, int radius);
