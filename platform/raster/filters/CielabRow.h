#pragma once
// CIELAB of a run of BGRA 8-bit pixels (4 bytes each, red in byte 2), the values
// Kernel::RGBToLabRow gives, eight pixels at a time where the processor runs AVX2.
#include "platform/win/WinTypes.h"

void CielabRow(const BYTE* pixels, int count, float* l, float* a, float* b);

// Closed CIELAB ranges of l, a and b.
struct CielabBox {
    double lMin, lMax, aMin, aMax, bMin, bMax;
};

// Sets to[i] to 255 where pixel i (4 bytes, alpha in byte 3) is not transparent and its l[i],
// a[i], b[i] lie inside the box; leaves the others.
void MarkInsideCielabBox(const BYTE* pixels, int count, const float* l, const float* a, const float* b,
                         const CielabBox& box, BYTE* to);
