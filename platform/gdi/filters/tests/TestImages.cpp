/*
 * Builds bitmaps with a computable colour at each pixel and reads pixels back in one common form,
 * whatever their layout.
 */
#include "TestImages.h"

namespace CodecTests {

// Each channel wraps at 256. Pattern(1, 2, true) has red 50, green 140, blue 105 and alpha 130,
// which gives 0x82698C32.
DWORD Pattern(int x, int y, bool alpha)
{
    const DWORD r = DWORD(x * 40 + 10) & 0xFF;
    const DWORD g = DWORD(y * 60 + 20) & 0xFF;
    const DWORD b = DWORD((x + y) * 25 + 30) & 0xFF;
    const DWORD a = alpha ? DWORD((x * 70 + y * 30) & 0xFF) : 0xFF;
    return r | (g << 8) | (b << 16) | (a << 24);
}

Kernel::CPtr<CRasterMemoryBitmap> MakeBitmap(int width, int height, int bitsPerPixel, int colourOrder)
{
    Kernel::CPtr<CRasterMemoryBitmap> bitmap(new CRasterMemoryBitmap);
    // Callers get null when the bitmap cannot be created.
    if (!bitmap->Create(width, height, bitsPerPixel, colourOrder, 0)) return nullptr;
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Kernel::PackColour(colourOrder, layout, Pattern(x, y, layout.HasAlpha()), bitmap->GetBits(CPoint(x, y)));
    return bitmap;
}

DWORD PixelAt(const Kernel::CBaseBitmap& bitmap, int x, int y)
{
    return Kernel::UnpackColour(bitmap.GetColourOrder(), bitmap.GetLayout(), bitmap.GetBits(CPoint(x, y)));
}

} // namespace CodecTests
