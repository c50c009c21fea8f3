// A layer's bitmap: getting, replacing and giving it away, fills, copies and the mask merge.
#include "src/document/layer/Layer.h"

#include "src/document/layer/SelectedPixels.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {
// The top byte is zero, so this white carries no alpha; or-ing it with kOpaque gives 0xFFFFFFFF,
// opaque white.
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kOpaque = 0xFF000000;

// The colour order a layer bitmap has in a colour mode: 1 RGB, 2 CMYK, 5 greyscale; -1 otherwise.
int LayerColourOrder(int colourMode)
{
    switch (colourMode) {
    case ColourMode::RGB: return Kernel::ColourOrder::BGR;
    case ColourMode::CMYK: return Kernel::ColourOrder::CMYK;
    case ColourMode::Greyscale: return Kernel::ColourOrder::GreyAlpha;
    default: return -1;
    }
}

// Bits per pixel of a layer bitmap: every order carries alpha.
int LayerBitsPerPixel(int colourOrder, int bitsPerChannel)
{
    // The alpha sample is counted in: 8-bit BGR gives 32, 16-bit CMYK 80 and 8-bit grey 16.
    // GreyAlpha has no case of its own and takes the default.
    switch (colourOrder) {
    case Kernel::ColourOrder::BGR: return 4 * bitsPerChannel;
    case Kernel::ColourOrder::CMYK: return 5 * bitsPerChannel;
    default: return 2 * bitsPerChannel;
    }
}

// A byte count other than 1 is read as two bytes. The memcpy keeps this valid for a sample at an
// odd address.
unsigned ReadSample(const BYTE* p, int bytes)
{
    if (bytes == 1) return *p;
    WORD v;
    std::memcpy(&v, p, 2);
    return v;
}

// The value is cut to the sample's width without clamping, so the caller must pass one that
// already fits.
void WriteSample(BYTE* p, int bytes, unsigned value)
{
    if (bytes == 1) {
        *p = BYTE(value);
        return;
    }
    const WORD v = WORD(value);
    std::memcpy(p, &v, 2);
}

// An opaque layer's alpha, where its layout has one, is full everywhere.
void MakeLayerBitmapOpaque(LockedBitmap& bitmap)
{
    if (bitmap.GetLayout().HasAlpha()) bitmap.MaskAlpha(nullptr, 255);
}

} // namespace

// Unlike LayerColourOrder, this has no failure value: CMYK shares the 6 with every unlisted mode,
// so the result can't be used to reject a mode.
int CLayer::ColourModeToColourOrder(int colourMode)
{
    switch (colourMode) {
    case ColourMode::RGB: return Kernel::ColourOrder::BGR;
    case ColourMode::Greyscale: return Kernel::ColourOrder::GreyAlpha;
    default: return 6;
    }
}

// The object comes back without pixels; the caller still has to call its CreateBitmap and check
// the result.
Kernel::CPtr<LockedBitmap> CLayer::NewLayerBitmap(int colourOrder, int bitsPerChannel)
{
    if (colourOrder == Kernel::ColourOrder::BGR && bitsPerChannel == 8) return Kernel::CPtr<LockedBitmap>(new LockedLTB);
    return Kernel::CPtr<LockedBitmap>(new CMemoryBitmap);
}

// Puts in the bitmap and drops what was worked out from the previous one. It leaves m_Size and
// state flag 3 alone, so a caller whose bitmap differs in size or transparency must set them
// itself.
void CLayer::InstallBitmap(LockedBitmap* bitmap)
{
    m_bitmap = bitmap;
    DropPaintContext();
    InvalidateContentBounds();
}

// The layer is touched only after the new bitmap exists, so a refused depth, mode or size leaves
// the old pixels, size and flags in place.
bool CLayer::CreateBitmap(CSize size, int colourMode, int bitsPerChannel, bool transparent)
{
    const int order = LayerColourOrder(colourMode);
    if ((bitsPerChannel != 8 && bitsPerChannel != 16) || order < 0) return false;
    Kernel::CPtr<LockedBitmap> bitmap = NewLayerBitmap(order, bitsPerChannel);
    if (!bitmap->CreateBitmap(size.cx, size.cy, LayerBitsPerPixel(order, bitsPerChannel), order, 0, true, kWhite))
        return false;
    if (!transparent) MakeLayerBitmapOpaque(*bitmap);
    InstallBitmap(bitmap.get());
    m_Size = size;
    SetStateFlag(3, transparent);
    return true;
}

// The rectangle is in document coordinates, and the layer ends up lying exactly over it.
bool CLayer::CreateBitmapForRect(const CRect& rect, int bitsPerPixel, int colourOrder)
{
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    if (!bitmap->CreateBitmap(rect.Width(), rect.Height(), bitsPerPixel, colourOrder, 0, false, 0)) return false;
    InstallBitmap(bitmap.get());
    m_Size = rect.Size();
    // Offset moves by a difference: a layer at (10, 10) given a rectangle starting at (30, 40)
    // moves by (20, 30).
    Offset(CPoint(rect.TopLeft() - GetTopLeft()));
    // Transparency follows from the colour order alone. A caller that wants something else sets
    // the flag again afterwards, as RenderRectInto does for its group.
    SetStateFlag(3, colourOrder == Kernel::ColourOrder::BGR || colourOrder == Kernel::ColourOrder::GreyAlpha);
    return true;
}

// The layer shares the caller's bitmap instead of copying it, so with transparent false the alpha
// is overwritten in the caller's bitmap too.
bool CLayer::SetBitmap(LockedBitmap* bitmap, bool transparent)
{
    if (!bitmap) return false;
    if (!transparent) MakeLayerBitmapOpaque(*bitmap);
    InstallBitmap(bitmap);
    m_Size = bitmap->GetSize();
    SetStateFlag(3, transparent);
    return true;
}

bool CLayer::SetBitmapOnCanvas(CSize canvas, CPoint place, LockedBitmap* bitmap, bool transparent)
{
    if (!SetBitmap(bitmap, transparent)) return false;
    // The pixels go to the place on a canvas that starts at the document origin.
    MoveTo(place);
    Resize(canvas, false, place, CPoint(0, 0), kWhite);
    return true;
}

// Unlike SetBitmap, this fills a LockedLTB of the layer's own, so later painting doesn't reach the
// caller's bitmap. The transparency is asked of the copy, not passed in.
bool CLayer::SetBitmapCopy(const LockedBitmap* bitmap)
{
    if (!bitmap) return false;
    Kernel::CPtr<LockedLTB> copy(new LockedLTB);
    if (!copy->CopyBitmap(bitmap)) return false;
    InstallBitmap(copy.get());
    m_Size = copy->GetSize();
    SetStateFlag(3, copy->IsTransparent());
    return true;
}

// Takes a rectangle in document coordinates and places the copy at the same spot. Only pixels are
// carried over: mask, opacity and blend mode stay at a new layer's values.
std::unique_ptr<CLayer> CLayer::CopyRectToNewLayer(const CRect& rect) const
{
    if (!m_bitmap) return nullptr;
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmapForRect(rect, m_bitmap->GetBitsPerPixel(), m_bitmap->GetColourOrder())) return nullptr;
    if (!layer->CopyRectFrom(rect, *this, rect.TopLeft())) return nullptr;
    return layer;
}

// The new layer shares the plane's bitmap, so painting on it changes this layer's plane. A mask or
// height map that doesn't exist falls through to the next test and gives null.
std::unique_ptr<CLayer> CLayer::CreatePlaneLayer(int plane, int) const
{
    const CRegion* region = plane == LayerPlane::Mask ? m_Mask.get() : plane == LayerPlane::HeightMap ? m_HeightMap.get() : nullptr;
    if (region) return CreateRegionLayer(*region);
    if (plane != LayerPlane::Pixels || !m_bitmap) return nullptr;
    auto layer = std::make_unique<CLayer>();
    layer->InstallBitmap(m_bitmap.get());
    layer->m_Size = m_bitmap->GetSize();
    layer->Offset(GetTopLeft());
    layer->SetStateFlag(3, IsTransparent());
    return layer;
}

std::unique_ptr<CLayer> CLayer::CreateRegionLayer(const CRegion& region)
{
    LockedBitmap* bitmap = region.GetBitmap();
    if (!bitmap) return nullptr;
    auto layer = std::make_unique<CLayer>();
    layer->InstallBitmap(bitmap);
    layer->m_Size = bitmap->GetSize();
    layer->Offset(region.GetTopLeft());
    return layer;
}

// Hands the layer's hold on the bitmap to the caller. Afterwards the layer has no pixels, while
// m_Size keeps its last value.
Kernel::CPtr<LockedBitmap> CLayer::DetachBitmap()
{
    Kernel::CPtr<LockedBitmap> bitmap = std::move(m_bitmap);
    m_bitmap = nullptr;
    DropPaintContext();
    InvalidateContentBounds();
    return bitmap;
}

// Swaps a plane's bitmap and returns the previous one, so passing the result back in undoes the
// swap. Null can mean that the plane had no bitmap or that there is no such plane.
Kernel::CPtr<LockedBitmap> CLayer::ReplaceBitmap(LockedBitmap* bitmap, int plane)
{
    switch (plane) {
    case LayerPlane::Pixels: {
        // Held here before the install, which would otherwise drop the layer's own reference to
        // it.
        Kernel::CPtr<LockedBitmap> old = m_bitmap;
        InstallBitmap(bitmap);
        return old;
    }
    case LayerPlane::Mask: return m_Mask ? m_Mask->ReplaceBitmap(bitmap) : nullptr;
    case LayerPlane::HeightMap: return m_HeightMap ? m_HeightMap->ReplaceBitmap(bitmap) : nullptr;
    default: return nullptr;
    }
}

int CLayer::GetBitsPerPixel() const
{
    return m_bitmap ? m_bitmap->GetBitsPerPixel() : 0;
}

// The -1 matches no colour order, which is how MakeRenderLayer notices a layer without pixels.
int CLayer::GetColourOrder() const
{
    return m_bitmap ? m_bitmap->GetColourOrder() : -1;
}

// The point is in document coordinates: with the layer at (10, 5), point (12, 20) reads bitmap
// pixel (2, 15).
DWORD CLayer::GetPixelAt(CPoint point) const
{
    if (!m_bitmap) return 0;
    const CPoint topLeft = GetTopLeft();
    return m_bitmap->GetPixelColour(CPoint(point.x - topLeft.x, point.y - topLeft.y));
}

void CLayer::FillColour(COLORREF colour, int percent, const CRegion* region, int channels)
{
    if (!m_bitmap) return;
    // All four inks are every channel, which the clears spell as red, green and blue are.
    if (m_bitmap->GetColourOrder() == Kernel::ColourOrder::CMYK && (channels & 15) == 15) channels = 7;
    // The percentage counts only on a transparent layer and is clamped first; 50 gives 50 * 255 /
    // 100 = 127. An opaque layer keeps alpha 255.
    const DWORD alpha = IsTransparent() ? DWORD(std::clamp(percent, 0, 100) * 255 / 100) : 255;
    const DWORD value = (colour & 0xFFFFFF) | (alpha << 24);
    // A null region and an empty one both mean the whole layer. The clip is opened to the full
    // bounds for this and put back afterwards.
    if (!region || region->IsEmpty()) {
        // All channels take the plain clear, which knows every colour model (CMYK included);
        // a subset of the colour channels goes through the masked clear.
        const CRect clip = m_bitmap->SetClipRect(m_bitmap->GetBounds());
        if (channels == 7) m_bitmap->Clear(value);
        else m_bitmap->ClearMasked(nullptr, value, channels);
        m_bitmap->SetClipRect(clip);
        InvalidateContentBounds();
        return;
    }
    const CRect area = region->GetBounds() & GetBounds();
    if (area.IsRectEmpty()) return;
    // Declared outside the call because the returned mask may point into it; it has to live until
    // the fill is done.
    std::optional<CRegion> converted;
    const CRegion* mask = RegionAtDepth(*region, m_bitmap->GetBitsPerChannel(), converted);
    if (!mask) return;
    LockedBitmap* maskBitmap = mask->GetBitmap();
    // Both clips describe the same document area, each in its own bitmap's coordinates, so that
    // layer and mask pixels line up. For an area starting at (20, 20), a layer at (10, 10) clips
    // from (10, 10) and a mask at (20, 20) from (0, 0).
    const CRect layerClip = m_bitmap->SetClipRect(area - GetTopLeft());
    const CRect maskClip = maskBitmap->SetClipRect(area - mask->GetTopLeft());
    if (IsTransparent() && channels == 7) m_bitmap->MaskAlpha(maskBitmap, 0);
    else m_bitmap->ClearMasked(maskBitmap, value, channels);
    maskBitmap->SetClipRect(maskClip);
    m_bitmap->SetClipRect(layerClip);
    AddDirtyRect(area);
}

void CLayer::FillChequerboard(COLORREF first, COLORREF second, int squareSize, CPoint origin)
{
    // A square size below 1 would divide by zero in the lambda below.
    if (!m_bitmap || squareSize < 1) return;
    // Floor division, so that squares keep their size across negative coordinates.
    const auto square = [squareSize](LONG v) { return v >= 0 ? v / squareSize : -((-v - 1) / squareSize) - 1; };
    // The row copies below ignore the clip while Clear goes through it, so a narrower clip would
    // leave gaps in the pattern rows that are then copied on.
    const CRect clip = m_bitmap->SetClipRect(m_bitmap->GetBounds());
    // Rows of squares of one parity are alike: the first pixel row of each parity is filled
    // square by square, every other row copied from it.
    const size_t rowBytes = size_t(m_bitmap->Width()) * size_t(m_bitmap->GetBytesPerPixel());
    LONG pattern[2] = {-1, -1};
    for (LONG top = 0; top < m_bitmap->Height();) {
        // With squares of 8, coordinates -8 to -1 fall in square -1 and -9 in square -2.
        const LONG row = square(top + origin.y);
        // The first band may be cut short by the origin: squares of 8 with origin.y 3 give rows 0
        // to 4, then 5 to 12.
        const LONG bottom = std::min<LONG>(m_bitmap->Height(), (row + 1) * squareSize - origin.y);
        // The lowest bit gives the parity of negative rows as well: -1 & 1 is 1. An entry of -1
        // means that no row of that parity has been drawn yet.
        LONG& source = pattern[row & 1];
        if (source < 0) {
            source = top;
            for (LONG left = 0; left < m_bitmap->Width();) {
                const LONG column = square(left + origin.x);
                const LONG right = std::min<LONG>(m_bitmap->Width(), (column + 1) * squareSize - origin.x);
                const COLORREF colour = ((row + column) & 1) == 0 ? first : second;
                const CRect cell(left, top, right, top + 1);
                m_bitmap->Clear((colour & 0xFFFFFF) | kOpaque, &cell);
                left = right;
            }
        }
        // The source row is left out because memcpy must not copy a row onto itself.
        for (LONG y = top; y < bottom; ++y)
            if (y != source) std::memcpy(m_bitmap->GetRow(y), m_bitmap->GetRow(source), rowBytes);
        top = bottom;
    }
    m_bitmap->SetClipRect(clip);
    InvalidateContentBounds();
}

// All coordinates are document coordinates; each side is turned into bitmap coordinates by its own
// layer's top left. The returned bitmap still belongs to the layer and mainly tells success from
// failure.
LockedBitmap* CLayer::CopyRectFromLayer(int x, int y, int width, int height, const CLayer& source, int sourceX,
                                        int sourceY)
{
    if (!m_bitmap || !source.m_bitmap) return nullptr;
    const CPoint to = GetTopLeft(), from = source.GetTopLeft();
    if (!m_bitmap->BitBlt(x - to.x, y - to.y, width, height, source.m_bitmap.get(), sourceX - from.x, sourceY - from.y))
        return nullptr;
    AddDirtyRect(CRect(x, y, x + width, y + height));
    return m_bitmap.get();
}

LockedBitmap* CLayer::CopyRectFrom(const CRect& rect, const CLayer& source, CPoint sourcePoint)
{
    return CopyRectFromLayer(rect.left, rect.top, rect.Width(), rect.Height(), source, sourcePoint.x, sourcePoint.y);
}

// Pixels are paired by their position in the bitmaps, wherever the two layers lie in the document.
// Colour order, depth and size must therefore match exactly.
bool CLayer::CopyChannelFrom(int channel, const CLayer& source, int sourceChannel)
{
    const LockedBitmap* from = source.m_bitmap.get();
    if (!m_bitmap || !from || from->GetColourOrder() != m_bitmap->GetColourOrder() ||
        from->GetBitsPerPixel() != m_bitmap->GetBitsPerPixel() || from->GetSize() != m_bitmap->GetSize())
        return false;
    return m_bitmap->CopyChannel(from, sourceChannel, channel);
}

// Multiplies the mask into the alpha samples and then deletes the mask. A layer whose layout has
// no alpha returns early and keeps its mask.
void CLayer::ApplyMask()
{
    if (!m_Mask || !m_bitmap) return;
    const Kernel::PixelLayout layout = m_bitmap->GetLayout();
    if (!layout.HasAlpha()) return;
    const int bytes = layout.BytesPerSample();
    const int alphaOffset = layout.alphaIndex * bytes, step = layout.BytesPerPixel();
    const LockedBitmap* mask = m_Mask->GetBitmap();
    const int maskBytes = mask ? mask->GetBytesPerPixel() : 1;
    // Without a mask bitmap the bounds are empty, so no pixel passes the tests below and the null
    // mask is never read; every pixel gets the default value.
    const CRect maskBounds = mask ? m_Mask->GetBounds() : CRect();
    const CPoint topLeft = GetTopLeft();
    // Mask values in the layer's depth; the default value is in 8-bit units.
    const unsigned full = bytes == 1 ? 255 : 65535;
    const auto toLayerDepth = [&](unsigned v, int fromBytes) {
        if (fromBytes == bytes) return v;
        return bytes == 1 ? unsigned(Kernel::Narrow16To8(v)) : v * 257;
    };
    // Widening multiplies by 257, so that 255 becomes 65535 and 128 becomes 32896.
    const unsigned defaultValue = toLayerDepth(m_Mask->GetDefaultValue(), 1);
    for (int y = 0; y < m_bitmap->Height(); ++y) {
        // Starts at the first pixel's alpha sample and advances by whole pixels, so the colour
        // samples are never touched.
        BYTE* pixel = m_bitmap->GetRow(y) + alphaOffset;
        const LONG docY = y + topLeft.y;
        const bool rowInMask = docY >= maskBounds.top && docY < maskBounds.bottom;
        for (int x = 0; x < m_bitmap->Width(); ++x, pixel += step) {
            const LONG docX = x + topLeft.x;
            unsigned m = defaultValue;
            if (rowInMask && docX >= maskBounds.left && docX < maskBounds.right)
                m = toLayerDepth(ReadSample(mask->GetBits(CPoint(docX - maskBounds.left, docY - maskBounds.top)), maskBytes),
                                 maskBytes);
            // Inverting comes after the choice of value, so the default outside the mask's bounds
            // is inverted too.
            if (m_InvertMaskWhenBlending) m = full - m;
            const unsigned alpha = ReadSample(pixel, bytes);
            // The 8-bit form divides by 255 without a division: 255 * 255 gives 16711681 >> 16 =
            // 255, where leaving out the 256 would give 254.
            WriteSample(pixel, bytes, bytes == 1 ? (m * alpha * 257 + 256) >> 16 : unsigned(std::uint64_t(m) * alpha / 65535));
        }
    }
    // Only after the loop, which still reads the mask's bitmap. Keeping the mask would apply it a
    // second time when the layer is rendered.
    DeleteMask();
    // The alpha now carries the mask, so it has to count.
    SetStateFlag(3, true);
    InvalidateContentBounds();
    InvalidateEffects();
}

void CLayer::TransformSelectedPixels(const CRegion& oldSelection, const CRegion& newSelection,
                                     const O2DLtBase& transform)
{
    if (!m_bitmap) return;
    // White goes in with alpha 0 on a transparent layer and with full alpha on an opaque one. The
    // result is a document rectangle, and an empty one marks nothing dirty.
    const CRect changed = MoveSelectedPixels(*m_bitmap, GetTopLeft(), oldSelection, newSelection, transform,
                                             IsTransparent() ? kWhite : kWhite | kOpaque);
    if (!changed.IsRectEmpty()) AddDirtyRect(changed);
}
