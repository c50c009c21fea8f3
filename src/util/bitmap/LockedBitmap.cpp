/*
 * Supplies the behaviour that the pixel stores inherit: creation without clearing, resolution,
 * reading a pixel, tiling, grey mapping and the way into the raster library's layer blending. The
 * blending methods check their source and pass the work to free functions, and TileFrom takes that
 * same path once for each visible tile. TransformFrom and MapGreyFrom instead write pixels
 * themselves, inside the clip rectangle cut to the bounds, so a caller sets the clip before
 * calling them.
 */
#include "src/util/bitmap/LockedBitmap.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/BitmapHelpers.h"
#include "platform/kernel/EnumNames.h"
#include "src/util/Helpers.h"
#include "src/util/bitmap/Verify.h"

#include <algorithm>
#include <cstring>

// The class has pure virtual methods, so it gets run-time type information without a function that
// creates objects.
IMPLEMENT_DYNAMIC(LockedBitmap, CRasterMemoryBitmap)

bool LockedBitmap::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin)
{
    return CreateBitmap(width, height, bitsPerPixel, colourOrder, origin, false, 0xFFFFFF);
}

void LockedBitmap::SetResolution(int x, int y)
{
    // A file may give no resolution or one below a pixel an inch (a TIFF's rational rounds to 0);
    // documents take their resolution from here and need a positive one.
    m_xResolution = x > 0 ? x : kDefaultResolution;
    m_yResolution = y > 0 ? y : kDefaultResolution;
}

std::string LockedBitmap::GetColourOrderName(int order)
{
    return Kernel::GetEnumName(order, Kernel::GetColourOrderNames());
}

bool LockedBitmap::IsTransparent() const
{
    return Kernel::HasAlpha(Kernel::GetImageType(*this)) && Kernel::IsAlphaTransparent(*this);
}

DWORD LockedBitmap::GetPixelColour(CPoint point) const
{
    const Kernel::PixelLayout layout = GetLayout();
    // PtInRect leaves out the right and bottom edges, so x equal to Width() answers 0 and GetBits
    // is never asked for a pixel past the row.
    if (!GetBounds().PtInRect(point) || !layout.IsValid() || !HasPixels()) return 0;
    return Kernel::UnpackColour(GetColourOrder(), layout, GetBits(point));
}

bool LockedBitmap::Resize(CSize, int)
{
    return false;
}

bool LockedBitmap::TransformFrom(const Kernel::CBaseBitmap* source, const O2DLtBase& transform)
{
    const int bits = GetBitsPerPixel();
    if (!source || !source->HasPixels() || !HasPixels() || source->GetBitsPerPixel() != bits ||
        (bits != 8 && bits != 16 && bits != 32 && bits != 64))
        return false;
    // Pixels move as whole groups of bytes, so samples are neither converted nor blended and the
    // two colour orders are not compared.
    const size_t bytes = size_t(bits / 8);
    const CRect clip = GetClipRect() & GetBounds();
    for (int y = clip.top; y < clip.bottom; ++y) {
        // The transform leads from target to source, and the halves make pixel centres correspond.
        // With scale 0.5 and offset 0, rows 2 and 3 give 0.75 and 1.25, so both take source row 1
        // and the picture doubles in height. A row that falls outside the source keeps its old
        // pixels.
        const int sy = RoundToInt((y + 0.5) * transform.GetM22() + transform.GetM23() - 0.5);
        if (sy < 0 || sy >= source->Height()) continue;
        for (int x = clip.left; x < clip.right; ++x) {
            const int sx = RoundToInt((x + 0.5) * transform.GetM11() + transform.GetM13() - 0.5);
            if (sx >= 0 && sx < source->Width()) std::memcpy(GetBits(CPoint(x, y)), source->GetBits(CPoint(sx, sy)), bytes);
        }
    }
    return true;
}

bool LockedBitmap::BlendLayer(const CRect& destRect, const Kernel::CBaseBitmap* source, const CRect& sourceRect,
                              const BlendSettings& settings)
{
    // The check comes first, so a null source is never dereferenced. The leading :: is needed
    // because the member's name hides the free function.
    return BITMAP_CHECK(source != nullptr) && ::BlendLayer(*this, destRect, *source, sourceRect, settings);
}

bool LockedBitmap::BlendLayer(const Kernel::CBaseBitmap* source, const BlendSettings& settings)
{
    return BITMAP_CHECK(source != nullptr) && ::BlendLayer(*this, *source, settings);
}

bool LockedBitmap::BlendLayerTransformed(const Kernel::CBaseBitmap* source, const O2DLtBase& transform, int opacity,
                                         int blendMode)
{
    if (!BITMAP_CHECK(source != nullptr)) return false;
    BlendSettings settings;
    settings.opacity = opacity;
    settings.mode = blendMode;
    return BlendLayerLT(*this, GetBounds(), *source, transform, settings);
}

bool LockedBitmap::TileFrom(const Kernel::CBaseBitmap* tile, CPoint offset)
{
    // A positive tile size is also what lets the loops below advance and end.
    if (!BITMAP_CHECK(tile && tile->Width() > 0 && tile->Height() > 0)) return false;
    BlendSettings settings;
    settings.mode = kCopyBlendMode;
    const int tw = tile->Width(), th = tile->Height();
    // With a tile 10 wide and offset.x 25, x runs -25, -15, -5: the first two lie wholly left of
    // the bitmap and are skipped, and the third is drawn partly outside.
    for (int y = -offset.y; y < Height(); y += th) {
        if (y + th <= 0) continue;
        for (int x = -offset.x; x < Width(); x += tw) {
            if (x + tw <= 0) continue;
            if (!::BlendLayer(*this, CRect(x, y, x + tw, y + th), *tile, tile->GetBounds(), settings)) return false;
        }
    }
    return true;
}

bool LockedBitmap::MapGreyFrom(const Kernel::CBaseBitmap* source, int low, int high)
{
    if (!BITMAP_CHECK(source && source->HasPixels() && GetBitsPerPixel() == 8 &&
                      (source->GetBitsPerPixel() == 24 || source->GetBitsPerPixel() == 32)))
        return false;
    BYTE table[256];
    // With low 50 and high 200, level 128 becomes 50 + 19200 / 255 = 125. A low above high inverts
    // the greys, and the clamp catches limits outside 0..255.
    for (int i = 0; i < 256; ++i) table[i] = BYTE(std::clamp(low + (i * (high - low)) / 255, 0, 255));
    const CRect clip = GetClipRect() & GetBounds();
    const CRect sourceClip = source->GetClipRect() & source->GetBounds();
    // The two clip rectangles are laid corner to corner without scaling, and the smaller extent
    // wins.
    const int width = std::min(clip.Width(), sourceClip.Width());
    const int height = std::min(clip.Height(), sourceClip.Height());
    const int step = source->GetBytesPerPixel();
    for (int row = 0; row < height; ++row) {
        BYTE* d = GetBits(CPoint(clip.left, clip.top + row));
        const BYTE* s = source->GetBits(CPoint(sourceClip.left, sourceClip.top + row));
        // The weights 10, 5 and 6 add up to 21, so the index cannot pass 255. Bytes 30, 60, 90
        // give (600 + 450 + 180) / 21 = 58.
        for (int col = 0; col < width; ++col, s += step) d[col] = table[(s[1] * 10 + s[2] * 5 + s[0] * 6) / 21];
    }
    return true;
}

CArchive& LoadLockedBitmap(CArchive& ar, LockedBitmap*& slot)
{
    LockedBitmap* read = nullptr;
    // Reading into a local leaves slot as it was when the archive throws.
    ar >> read;
    RefPtrAssign(slot, read);
    return ar;
}
