/*
 * Turns each dab of a stroke into one background erase on the context's target. BeginStroke may
 * fix the reference colour for the stroke; RenderDab finds the dab's area in target pixels,
 * narrows the clip rectangles of mask and target to it, and calls BgErase, which takes its working
 * area from those clips.
 */
#include "src/drawingengine/viruv/BgEraseBrush.h"

#include "src/drawingengine/viruv/DabPlacement.h"

#include <cmath>

namespace {
// Floors instead of truncating, so -0.5 lands in pixel -1, not in pixel 0.
CPoint BeFlooredCentre(const WinPaintContext& context, CPoint point)
{
    O2DDblPoint exact(point);
    context.GetTransform().ApplyTo(exact);
    return CPoint(LONG(std::floor(exact.x)), LONG(std::floor(exact.y)));
}
} // namespace

void CBgEraseBrush::BeginStroke(WinPaintContext* context, CPoint point)
{
    m_SampleValid = false;
    if (!context) return;
    if (m_SampleType == Once) {
        const CPoint p = BeFlooredCentre(*context, point);
        const Kernel::CBaseBitmap* target = context->GetTarget();
        // If one of these conditions fails, the sample stays invalid and RenderDab skips the dabs
        // until another BeginStroke.
        if (target && target->GetBytesPerPixel() == 4 && context->GetClipBounds().PtInRect(p) &&
            target->GetBounds().PtInRect(p)) {
            const BYTE* pixel = target->GetBits(p);
            m_SampledColour = DWORD(pixel[0]) | (DWORD(pixel[1]) << 8) | (DWORD(pixel[2]) << 16);
            m_SampleValid = true;
        }
    }
    VirUVBrush::BeginStroke(context, point);
}

void CBgEraseBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    VirUVBrushTip* tip = GetBrushTip();
    if (!context || !tip || context->m_lockTransparency || (m_SampleType == Once && !m_SampleValid)) return;
    Kernel::CBaseBitmap* target = context->GetTarget();
    const Kernel::CPtr<CMemoryBitmap> mask = tip->GetDabBitmap(8);
    if (!target || !mask) return;
    const CPoint centre = BeFlooredCentre(*context, point);
    const CRect dab = WholeDabRect(centre, tip->GetSize());
    const DabSelection selection = GetDabSelection(*context);
    CRect area = dab & target->GetBounds();
    if (selection) area &= selection.rect;
    if (area.IsRectEmpty()) return;
    AddDirty(area);
    // The search and the edge map cover only the dab area while the dab lasts.
    const CRect maskClip = mask->SetClipRect(area - dab.TopLeft());
    // BgErase lines up the two clip corners: for a dab starting at x = -3 and an area starting at
    // 0, the mask clip starts at 3, so the area's first column reads mask column 3.
    const CRect targetClip = target->SetClipRect(area);
    Kernel::CPtr<CMemoryBitmap> edges = m_LimitType == EdgeDetected ? BuildEdgeMap(*target) : nullptr;
    const Kernel::CBaseBitmap* test = edges ? static_cast<const Kernel::CBaseBitmap*>(edges.get()) : target;
    // A failed edge map skips the erase but still reaches the clip restore below.
    if (m_LimitType != EdgeDetected || edges) {
        BgEraseParams params;
        params.Tip = tip;
        params.Contiguous = m_LimitType != Discontiguous;
        params.SampleAtPoint = m_SampleType == Continual;
        params.ReferenceColour = m_SampleType == BackgroundSwatch ? m_BackgroundColour
                                 : m_SampleType == Once           ? m_SampledColour
                                                                  : 0;
        params.ProtectForeground = m_ForegroundProtect != 0;
        params.ForegroundColour = m_ForegroundColour;
        CBgEraserFiller filler;
        // BgErase does nothing when the centre is outside the area, even if the dab's rim overlaps
        // the target. The 100 has no effect while params.Soft keeps its default.
        BgErase(filler, *target, *test, centre, m_Tolerance, 100, selection, params);
    }
    mask->SetClipRect(maskClip);
    target->SetClipRect(targetClip);
}
