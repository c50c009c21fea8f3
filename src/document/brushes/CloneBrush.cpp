/*
 * Paints each dab by copying an equally large patch of the source document through the tip's mask.
 * BeginStroke hands the stroke's start to the anchor, and RenderDab shifts the picked point by the
 * dab's distance from that start. Picking a new source point restarts the anchor.
 */
#include "src/document/brushes/CloneBrush.h"

#include "platform/common/Assert.h"
#include "platform/raster/BlendBrush.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/brushes/SourcePatch.h"

namespace {
constexpr const char* kCloneModule = "Tavrin";
}

void CCloneBrush::SetSourcePoint(CPoint point)
{
    m_SourcePoint = point;
    m_SourceOffset = point;
    m_anchor.Restart();
}

void CCloneBrush::BeginStroke(WinPaintContext* context, CPoint point)
{
    // Recorded before the base call, so the start is already known to any dab drawn during it.
    if (context) m_anchor.Record(*context, point);
    VirUVBrush::BeginStroke(context, point);
}

void CCloneBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    VirUVBrushTip* tip = GetBrushTip();
    if (!context || !tip || !m_SourceDocument) {
        OCAssertFailed("Verify failed", kCloneModule, "clonebrush", 107);
        return;
    }
    const CSize size = tip->GetSize();
    const CPoint centre = MapDabCentre(*context, point, size.cx);
    // With the source point at (100, 50), the start at (10, 10) and a dab at (15, 12), the patch
    // is centred on (105, 52).
    m_SourceOffset = m_SourcePoint + (centre - m_anchor.GetStart());
    Kernel::CBaseBitmap* target = context->GetTarget();
    if (!target) {
        OCAssertFailed("Verify failed", kCloneModule, "clonebrush", 132);
        return;
    }
    const Kernel::CPtr<CMemoryBitmap> mask = tip->GetDabBitmap(target->GetBitsPerChannel());
    if (!mask) {
        OCAssertFailed("Verify failed", kCloneModule, "clonebrush", 139);
        return;
    }
    const CRect dest = WholeDabRect(centre, size);
    const O2DDblRect exact(dest);
    const CRect source = WholeDabRect(m_SourceOffset, size);
    const CPoint sourceCorner = source.TopLeft();
    const CRect sourceInside = source & CRect(CPoint(0, 0), m_SourceDocument->GetSize());
    // Both rectangles are relative to the dab's corner, so the result has source pixels and lies
    // on the target. If the source corner is at x = -3, the part starts at column 3.
    const CRect part = (sourceInside - sourceCorner) & ((dest & target->GetBounds()) - dest.TopLeft());
    if (part.IsRectEmpty()) return;
    const CRect area = part + dest.TopLeft();
    AddDirty(area);
    const Kernel::CPtr<CMemoryBitmap> texture = GetTexturePatch(area);
    const Kernel::CPtr<LockedBitmap> patch =
        BuildSourcePatch(*m_SourceDocument, part + sourceCorner, m_UseAllLayers != 0, true);
    if (!patch) return;
    BlendBrushBilinear(*target, area, *patch, patch->GetBounds(), *mask, texture.get(),
                       texture ? texture->GetBounds() : CRect(), 255, BlendMode::BrushNormal, exact, false, 7);
}
