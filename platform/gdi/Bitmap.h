#pragma once
// OndixGDI::CBitmap, the graphics library's own bitmap, and OndixGDI::CLtBitmap, the library
// bitmap the program creates from its bitmaps (previews, thumbnails, swatches). Both keep
// their pixels in memory and are reference counted.
#include "platform/kernel/MemoryBaseBitmap.h"

namespace OndixGDI {

class CBitmap : public Kernel::CMemoryBaseBitmap {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;

    // A new bitmap of this class with a copy of the pixels; none when there are none.
    virtual Kernel::CPtr<CBitmap> Clone() const;
};

class CLtBitmap : public CBitmap {
    DECLARE_DYNCREATE(CLtBitmap)
public:
    CLtBitmap() = default;
    CLtBitmap(int width, int height, int bitsPerPixel, int colourOrder);

    // Recreates this bitmap as a copy of another one's size, depth, colour order and pixels.
    bool CreateFromBaseBitmap(const Kernel::CBaseBitmap& source);
    // Scales the pixels to a new size with a resampling mode (ResampleMode::Type).
    bool Resize(int width, int height, int resampleMode);

    // Dots per inch; 96 when not set.
    void SetResolution(int x, int y);
    int GetXResolution() const { return m_xResolution; }
    int GetYResolution() const { return m_yResolution; }
    // Whether the bitmap's alpha is to be shown (drawn over a background) or ignored.
    void SetTransparent(bool transparent) { m_transparent = transparent; }
    bool IsTransparent() const { return m_transparent; }

    Kernel::CPtr<CBitmap> Clone() const override;

private:
    int m_xResolution = 96;
    int m_yResolution = 96;
    bool m_transparent = false;
};

} // namespace OndixGDI
