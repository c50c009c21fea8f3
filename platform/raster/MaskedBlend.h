#pragma once
// The masked blend: a filtered result mixed back with the unfiltered source it was rendered
// from, pixel by pixel, by an 8-bit grey mask. Mask 255 keeps the result, 0 gives back the
// source byte for byte, values between mix each stored value:
//   floor((m x result + (255 - m) x source) / 255).
// Every stored value of a pixel is one channel (alpha included). With allow16 and both images
// at 16 bits per channel, values are 16-bit words weighted by m x 256 out of 65280; otherwise
// each byte on its own.
#include "platform/kernel/BaseBitmap.h"

// Blends in place into result. False, and nothing written, when result and source are not of
// one iterator kind, the mask is not 8-bit grey, or the three differ in size.
bool BlendWithMask(Kernel::CBaseBitmap* result, const Kernel::CBaseBitmap* source, const Kernel::CBaseBitmap* mask,
                   bool allow16);
