#pragma once
// OndixGDI::CBitmapRC: a render context over a 32-bit bitmap with a white ground, or an 8-bit
// one of grey levels (where a grey brush draws as in each sample of the 32-bit one). Text is
// drawn in the brush colour through a view transform (logical units to bitmap pixels): each
// run is shaped again and its clusters placed at the advances the caller gives, anti-aliased,
// or monochrome at text quality 3. The context keeps the rectangle it has drawn on; a bitmap
// handed back through Recycle is whitened there and made the ground of a later context of its
// size on the same thread, instead of new pages being cleared and whitened.
#include "platform/gdi/Bitmap.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <string_view>
#include <vector>

namespace OndixGDI {

class CGDIFont;

class CBitmapRC {
public:
    static constexpr int kTextQualityMonochrome = 3;

    // A white bitmap of 32 or 8 bits a pixel; false when it cannot be made.
    bool Create(int width, int height, int bitsPerPixel = 32);
    void SetViewTransform(const O2DLtBase& transform) { m_view = O2DLtPlanar(transform); }
    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }
    void SetTextQuality(int quality) { m_textQuality = quality; }
    void SetBrush(COLORREF colour, BYTE opacity)
    {
        m_brush = colour;
        m_opacity = opacity;
    }
    void SelectFont(const CGDIFont* font) { m_font = font; }

    // Draws the characters with their baseline starting at (x, y) (logical units), one advance
    // per character; a right-to-left run places its clusters from x plus the total advance
    // leftwards. With a clip rectangle (logical units) nothing is drawn outside it.
    bool TextOutW(int x, int y, std::u32string_view text, const std::vector<int>& advances, int options,
                  const CRect* clip, bool rightToLeft, bool last);
    // Hands the drawn bitmap over; the context is empty afterwards.
    Kernel::CPtr<CLtBitmap> Detach();
    // The pixels text has touched since Create (empty when none); outside it the bitmap is white.
    const CRect& GetDrawnRect() const { return m_drawn; }
    // Takes back a detached bitmap, unchanged since it was drawn, whose drawn rectangle was
    // drawn: a later Create of its size on this thread uses it. The caller lets go of it.
    static void Recycle(Kernel::CPtr<CLtBitmap> bitmap, const CRect& drawn);

private:
    Kernel::CPtr<CLtBitmap> m_bitmap;
    CRect m_drawn;
    O2DLtPlanar m_view;
    int m_flags = 0;
    int m_textQuality = 0;
    COLORREF m_brush = 0;
    BYTE m_opacity = 255;
    const CGDIFont* m_font = nullptr;
};

} // namespace OndixGDI
