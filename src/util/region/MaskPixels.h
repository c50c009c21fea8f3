#pragma once
// Pixel work on one-channel 8- or 16-bit masks that the region operations share.
#include "platform/kernel/BaseBitmap.h"

// The sample at (x, y), in the mask's own width.
unsigned ReadMaskSample(const Kernel::CBaseBitmap& mask, LONG x, LONG y);
void WriteMaskSample(Kernel::CBaseBitmap& mask, LONG x, LONG y, unsigned value);

// The smallest rectangle holding every non-zero sample; (0, 0, 0, 0) when there is none.
CRect MaskContentBounds(const Kernel::CBaseBitmap& mask);

// Sets every sample outside keep to 0.
void ClearMaskOutside(Kernel::CBaseBitmap& mask, const CRect& keep);

// Combines the source mask into dest with the source's (0, 0) at `at`, by the region's combine
// mode; source samples are brought to dest's depth first. With d the dest and s the source
// value and M the largest value: 1 (and any unlisted mode) add d + s·(M − d)/M, 2 subtract
// d − d·s/M, 3 intersect d·s/M, 4 d OR s, 5 d XOR s. At 8 bits x·y/255 is rounded as
// ((x·y)·257 + 256) >> 16, at 16 bits truncated.
void CombineMasks(Kernel::CBaseBitmap& dest, CPoint at, const Kernel::CBaseBitmap& source, int mode);
