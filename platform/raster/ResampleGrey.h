#pragma once
// Resampling of bitmaps whose every pixel is grey and opaque in four 8-bit samples, alpha last,
// as text drawn black on white is: one sample is filtered instead of four, and an output whose
// taps read pure white only is white without being summed. The sums are those of the general
// path term by term, so the bytes are the same.
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/ResampleTaps.h"

// Whether both bitmaps hold four 8-bit samples with alpha last and every source pixel is
// opaque with equal colour samples.
bool ResamplesAsOpaqueGrey(const Kernel::CBaseBitmap& source, const Kernel::CBaseBitmap& target);
// Output rows [top, bottom) of target from source through the taps (source pixels along a row,
// rows down the bitmap).
void ResampleOpaqueGreyRows(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& target, const CAxisTaps& columns,
                            const CAxisTaps& rows, int top, int bottom);
