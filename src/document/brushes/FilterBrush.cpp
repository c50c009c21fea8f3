/*
 * Paints a dab by copying the pixels under it, blurring or sharpening the copy according to m_Mode
 * and blending it back through the tip's mask. In any other mode the copy is blended unfiltered.
 */
#include "src/document/brushes/FilterBrush.h"

#include "platform/raster/BlendBrush.h"
#include "platform/raster/filters/SpatialFilter.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/drawingengine/viruv/BrushSources.h"
#include "src/drawingengine/viruv/DabPlacement.h"
#include "src/document/brushes/SourcePatch.h"

void CFilterBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    VirUVBrushTip* tip = GetBrushTip();
    Kernel::CBaseBitmap* target = context ? context->GetTarget() : nullptr;
    if (!tip || !target) return;
    const Kernel::CPtr<CMemoryBitmap> mask = tip->GetDabBitmap(target->GetBitsPerChannel());
    if (!mask) return;
    const DabSelection selection = GetDabSelection(*context);
    O2DDblPoint centre(point);
    context->GetTransform().ApplyTo(centre);
    const O2DDblRect exact = ExactDabRect(centre, tip->GetSize());
    const CRect bounds = m_SourceDocument ? CRect(CPoint(0, 0), m_SourceDocument->GetSize()) : target->GetBounds();
    // The area must lie inside the dab, the source document and the target, since pixels are read
    // and written at the same coordinates.
    CRect area = exact.RoundOut() & bounds & target->GetBounds();
    if (selection) area &= selection.rect;
    if (area.IsRectEmpty()) return;
    Kernel::CPtr<Kernel::CBaseBitmap> pixels;
    // Targets with 8 bits per pixel use their own pixels even when all layers are asked for.
    if (!m_UseAllLayers || target->GetBitsPerPixel() == 8 || !m_SourceDocument)
        pixels = CopyBitmapRect(*target, area);
    else
        pixels = BuildSourcePatch(*m_SourceDocument, area, true, false);
    if (!pixels) return;
    // The weights add up to the number after them: 4 + 4 = 8 here and 8 - 4 = 4 for Sharpen.
    if (m_Mode == Blur) CSpatialFilter({{0, 1, 0, 1, 4, 1, 0, 1, 0}, 8, 0, true, {}}).Do(pixels.get());
    else if (m_Mode == Sharpen) CSpatialFilter({{0, -1, 0, -1, 8, -1, 0, -1, 0}, 4, 0, true, {}}).Do(pixels.get());
    // Opacity is clamped to 0..100 and scaled to 0..255, rounding down: 50 gives 127.
    BlendBrushBilinear(*target, area, *pixels, pixels->GetBounds(), *mask, selection.mask, selection.MaskRect(area),
                       std::clamp(m_opacity, 0, 100) * 255 / 100, m_blendMode, exact, context->m_lockTransparency,
                       unsigned(m_channelMask));
    AddDirty(area);
}
