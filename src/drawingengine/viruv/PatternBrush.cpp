/*
 * Paints each dab with the piece of a repeating pattern that belongs at its place. BeginStroke
 * records the anchor, and RenderDab turns the dab's distance from it into a pattern offset, tiles
 * the visible part into a temporary bitmap and blends that through the tip's mask.
 */
#include "src/drawingengine/viruv/PatternBrush.h"

#include "platform/common/Assert.h"
#include "platform/raster/BlendBrush.h"

void CPatternBrush::BeginStroke(WinPaintContext* context, CPoint point)
{
    // Recorded before the base call, so any dab that call paints already sees this stroke's start.
    if (context) m_anchor.Record(*context, point);
    VirUVBrush::BeginStroke(context, point);
}

namespace {
// The non-negative remainder.
LONG PbWrap(LONG value, LONG modulus)
{
    // The remainder keeps the sign of the value: -3 % 10 is -3, and adding 10 gives column 7.
    const LONG r = value % modulus;
    return r < 0 ? r + modulus : r;
}
} // namespace

void CPatternBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    VirUVBrushTip* tip = GetBrushTip();
    if (!context || !tip) {
        OCAssertFailed("Verify failed", kVirUVModule, "PatternBrush", 62);
        return;
    }
    const CSize size = tip->GetSize();
    const CPoint centre = MapDabCentre(*context, point, size.cx);
    // With origin 0 and a start at 100, a dab centred at 130 reads the pattern around 30.
    m_PatternOffset = m_Origin + (centre - m_anchor.GetStart());
    Kernel::CBaseBitmap* target = context->GetTarget();
    if (!target) {
        OCAssertFailed("Verify failed", kVirUVModule, "PatternBrush", 87);
        return;
    }
    const Kernel::CPtr<CMemoryBitmap> mask = tip->GetDabBitmap(target->GetBitsPerChannel());
    if (!mask) {
        OCAssertFailed("Verify failed", kVirUVModule, "PatternBrush", 94);
        return;
    }
    const CRect dest = WholeDabRect(centre, size);
    const O2DDblRect exact(dest);
    const CRect patternRect = WholeDabRect(m_PatternOffset, size);
    const CRect clipped = dest & target->GetBounds();
    if (clipped.IsRectEmpty() || !m_Pattern || m_Pattern->Width() <= 0 || m_Pattern->Height() <= 0) return;
    // Clipping carries over to the pattern: a dab whose left is -4 is cut to 0, so its part starts
    // at 4 and the pattern rectangle skips the same 4 columns.
    const CRect part = clipped - dest.TopLeft();
    const CRect patternPart = part + patternRect.TopLeft();

    Kernel::CPtr<CMemoryBitmap> tile(new CMemoryBitmap);
    if (!tile->CreateBitmap(patternPart.Width(), patternPart.Height(), target->GetBitsPerPixel(),
                            target->GetColourOrder(), 0, true, 0xFFFFFF))
        return;
    tile->TileFrom(m_Pattern.get(), CPoint(PbWrap(patternPart.left, m_Pattern->Width()),
                                           PbWrap(patternPart.top, m_Pattern->Height())));
    // Marked only once the tile exists, so a dab that returns early leaves nothing dirty.
    AddDirty(clipped);
    const Kernel::CPtr<CMemoryBitmap> texture = GetTexturePatch(clipped);
    BlendBrushBilinear(*target, clipped, *tile, tile->GetBounds(), *mask, texture.get(),
                       texture ? texture->GetBounds() : CRect(), 255, BlendMode::BrushNormal, exact, false, 7);
}
