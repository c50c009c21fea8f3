#pragma once
// The median of 8-bit samples over squares of side 2r + 1 in constant time per sample
// (Perreault and Hébert): every column keeps a histogram of its 2r + 1 samples, moved down one
// row at a time; the window's histogram is the sum of its columns, kept as 16 coarse bins of
// 16 values, and only the coarse bin the median falls in has its 16 fine bins brought up to
// date. Samples outside the channel are not counted; the median is the lower middle value.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <cstddef>

// One channel of 8-bit samples: sample (x, y) at bits + y × stride + x × step.
struct CByteChannel {
    const BYTE* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int step = 1;
    int width = 0, height = 0;

    const BYTE* Row(int y) const { return bits + std::ptrdiff_t(y) * stride; }
};

// Radii whose window counts fit the 16-bit bins.
constexpr int kMostConstantTimeMedianRadius = 127;

// The medians of the samples of rect (inside in) into the same places of out, which has in's
// step and stride and shares no samples with it.
void ConstantTimeMedian8(const CByteChannel& in, BYTE* out, const CRect& rect, int radius);
