#pragma once
// Brush blends: paint a dab (a one-channel mask) into a bitmap, in a colour or from a source
// bitmap, optionally through a one-channel texture. The bilinear forms place the mask at a
// real-valued rectangle of the target and sample it bilinearly at each pixel centre, so dabs
// move smoothly between whole pixels; the solid form places the mask at whole pixels.
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/BaseBitmap.h"

// Paints colour (0xAARRGGBB, at its alpha) into targetRect through the mask part maskRect
// placed at realRect (target pixels) and the texture part textureRect (laid over
// targetRect; none: no texture), in Normal mode. Lock transparency keeps the target's alpha.
bool BlendBrushBilinear(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& mask,
                        const CRect& maskRect, const Kernel::CBaseBitmap* texture, const CRect& textureRect,
                        DWORD colour, const O2DDblRect& realRect, bool lockTransparency);

// Composes sourceRect of source (laid over targetRect) into targetRect through the whole
// mask placed at realRect and the texture, at the opacity (0..255) in the blend mode, into
// the channel set.
bool BlendBrushBilinear(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
                        const CRect& sourceRect, const Kernel::CBaseBitmap& mask, const Kernel::CBaseBitmap* texture,
                        const CRect& textureRect, int opacity, int blendMode, const O2DDblRect& realRect,
                        bool lockTransparency, unsigned channels);

// Paints colour (0x00BBGGRR, opaque) at the opacity into targetRect through maskRect of the
// mask (laid over targetRect) and the texture, in the blend mode.
bool BlendSolidBrush(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& mask,
                     const CRect& maskRect, DWORD colour, int opacity, const Kernel::CBaseBitmap* texture,
                     const CRect& textureRect, int blendMode, bool lockTransparency);
