/*
 * Lays one smudge dab: pixels from under the previous dab are gathered, then blended at the new
 * position through the tip's mask. Both positions pass through the context's transform, and
 * clipping is done in coordinates of the dab itself, because target and source are limited
 * separately. The inherited m_lastPosition must hold the previous dab's point when RenderDab runs.
 */
#include "src/document/brushes/SmudgeBrush.h"

#include "platform/common/Assert.h"
#include "platform/raster/BlendBrush.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/BrushSources.h"
#include "src/drawingengine/viruv/DabPlacement.h"
#include "src/document/brushes/SourcePatch.h"

void CSmudgeBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    VirUVBrushTip* tip = GetBrushTip();
    if (!context || !tip) {
        OCAssertFailed("Verify failed", "Tavrin", "smudgebrush", 43);
        return;
    }
    Kernel::CBaseBitmap* target = context->GetTarget();
    if (!target) {
        OCAssertFailed("Verify failed", "Tavrin", "smudgebrush", 50);
        return;
    }
    const Kernel::CPtr<CMemoryBitmap> mask = tip->GetDabBitmap(target->GetBitsPerChannel());
    if (!mask) {
        OCAssertFailed("Verify failed", "Tavrin", "smudgebrush", 57);
        return;
    }
    const DabSelection selection = GetDabSelection(*context);
    const CSize size = tip->GetSize();
    O2DDblPoint now(point), last(m_lastPosition);
    context->GetTransform().ApplyTo(now);
    context->GetTransform().ApplyTo(last);
    const O2DDblRect exact = ExactDabRect(now, size);
    const CRect destination = exact.RoundOut(), source = ExactDabRect(last, size).RoundOut();
    CRect targetArea = target->GetBounds();
    if (selection) targetArea &= selection.rect;
    const CRect sourceBounds = m_SourceDocument ? CRect(CPoint(0, 0), m_SourceDocument->GetSize()) : target->GetBounds();
    // Only dab pixels with both a destination and a source survive. If the source rectangle starts
    // at x = -2, its first two columns drop out, so the same two columns of the destination stay
    // unpainted.
    const CRect part = ((targetArea & destination) - destination.TopLeft()) & ((sourceBounds & source) - source.TopLeft());
    if (part.IsRectEmpty()) return;
    const CRect area = part + destination.TopLeft();
    Kernel::CPtr<Kernel::CBaseBitmap> pixels;
    // Either way a separate bitmap is filled before the blend, so a dab that overlaps the previous
    // one does not read paint it has just laid.
    if (!m_UseAllLayers || target->GetBitsPerPixel() == 8 || !m_SourceDocument)
        pixels = CopyBitmapRect(*target, part + source.TopLeft());
    else
        pixels = BuildSourcePatch(*m_SourceDocument, part + source.TopLeft(), true, false);
    if (!pixels) return;
    BlendBrushBilinear(*target, area, *pixels, pixels->GetBounds(), *mask, selection.mask, selection.MaskRect(area),
                       std::clamp(m_opacity, 0, 100) * 255 / 100, m_blendMode, exact, context->m_lockTransparency,
                       unsigned(m_channelMask));
    AddDirty(area);
}
