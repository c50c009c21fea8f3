#pragma once
// WinPaintContext: paints into a 32-bit target bitmap (bytes 0 to 2 red, green, blue, byte 3
// alpha) through a stack of 2-D transforms, clipped to the target's clip rectangle. This is
// the core the painting engine builds its fills on.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"

#include <vector>

class WinPaintContext {
public:
    WinPaintContext() = default;
    virtual ~WinPaintContext() = default;
    WinPaintContext(const WinPaintContext&) = delete;
    WinPaintContext& operator=(const WinPaintContext&) = delete;

    // Takes a reference to the bitmap, resets the transforms to the identity and the clip to
    // the whole target; false for a null bitmap.
    bool SetTarget(Kernel::CBaseBitmap* bitmap);
    Kernel::CBaseBitmap* GetTarget() const { return m_target.get(); }
    // Replaces the whole transform stack by one transform; answers the previous current one.
    O2DLtGeneral SetTransform(const O2DLtGeneral& transform);
    O2DLtGeneral GetTransform() const { return m_transforms.back(); }
    // Writes the colour's red, green and blue (0x00BBGGRR) into bytes 0, 1 and 2 of the target
    // pixel the point maps to, alpha untouched; answers the pixel's address, or null outside
    // the clip or without a 32-bit target.
    BYTE* SetPixel(LONG x, LONG y, COLORREF colour);

private:
    Kernel::CPtr<Kernel::CBaseBitmap> m_target;
    std::vector<O2DLtGeneral> m_transforms{O2DLtGeneral()};
};
