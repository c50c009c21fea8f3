#pragma once
// CPixelAcquirer: reads a bitmap's pixels in the blending form and answers for positions
// outside the bitmap by its acquire method.
#include "platform/raster/BlendPixel.h"

namespace AcquireMethod {
enum Type {
    Background = 0,  // the background colour
    ClampToEdge = 1, // the nearest edge pixel
    Transparent = 2, // the background colour with alpha 0
};
} // namespace AcquireMethod

class CPixelAcquirer {
public:
    // background is 0xAARRGGBB.
    explicit CPixelAcquirer(const Kernel::CBaseBitmap& bitmap, int method = AcquireMethod::ClampToEdge,
                            DWORD background = 0);

    void SetMethod(int method, DWORD background);
    int GetMethod() const { return m_method; }
    const CBlendPixelFormat& Format() const { return m_format; }
    const Kernel::CBaseBitmap& Bitmap() const { return m_bitmap; }

    void Acquire(int x, int y, BlendPixel& out) const;

private:
    const Kernel::CBaseBitmap& m_bitmap;
    CBlendPixelFormat m_format;
    int m_method = AcquireMethod::ClampToEdge;
    BlendPixel m_background;
};
