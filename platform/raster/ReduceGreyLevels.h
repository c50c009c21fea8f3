#pragma once
// Shrinking of 8-bit grey levels (one byte a pixel, as super-sampled text is drawn) through
// resampling taps in integers: each output's weights in 14-bit fixed point summing to exactly 1,
// down the columns first and then along the row, with the levels between the passes kept to
// 1/64. The result lies within one level of the float resampling; white stays white.
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/ResampleTaps.h"

// The area's outputs of target from source through the taps (source pixels along a row, rows
// down the bitmap); both hold one 8-bit level a pixel.
void ReduceGreyLevelRows(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& target, const CAxisTaps& columns,
                         const CAxisTaps& rows, const CRect& area);
