/*
 * Recolours matching pixels one dab at a time. RenderDab places the tip's mask on the target,
 * tests each covered pixel of the source context's bitmap against the colour to replace, and mixes
 * the new colour into the target pixel at the same coordinates. Both bitmaps must have four bytes
 * per pixel.
 */
#include "src/drawingengine/viruv/ReplaceColourBrush.h"

#include "src/drawingengine/viruv/DabPlacement.h"

#include <cstdlib>

void CReplaceColourBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    VirUVBrushTip* tip = GetBrushTip();
    if (!context || !tip || context->m_lockTransparency) return;
    CPoint centre = point;
    context->GetTransform().ApplyTo(centre);
    const Kernel::CPtr<CMemoryBitmap> mask = tip->GetDabBitmap(8);
    const CRect dab = WholeDabRect(centre, tip->GetSize());
    Kernel::CBaseBitmap* target = context->GetTarget();
    if (!target) return;
    const CRect area = dab & target->GetBounds();
    if (area.IsRectEmpty()) return;
    // The area counts as dirty before the remaining checks, so it is reported even if no pixel
    // matches.
    AddDirty(area);
    const Kernel::CBaseBitmap* source = m_SourceContext ? m_SourceContext->GetTarget() : nullptr;
    if (!source || !mask || m_Tolerance < 0 || m_Tolerance > 255 || target->GetBytesPerPixel() != 4 ||
        source->GetBytesPerPixel() != 4)
        return;
    // Cutting to all three bounds, with the mask's moved to the dab's corner, keeps every GetBits
    // call below inside its bitmap.
    const CRect tested = area & source->GetBounds() & (mask->GetBounds() + dab.TopLeft());
    const int replace[3] = {int(m_ReplaceColour & 0xFF), int((m_ReplaceColour >> 8) & 0xFF),
                            int((m_ReplaceColour >> 16) & 0xFF)};
    const unsigned paint[3] = {m_NewColour & 0xFF, (m_NewColour >> 8) & 0xFF, (m_NewColour >> 16) & 0xFF};
    for (LONG y = tested.top; y < tested.bottom; ++y)
        for (LONG x = tested.left; x < tested.right; ++x) {
            const BYTE* s = source->GetBits(CPoint(x, y));
            if (std::abs(s[0] - replace[0]) > m_Tolerance || std::abs(s[1] - replace[1]) > m_Tolerance ||
                std::abs(s[2] - replace[2]) > m_Tolerance)
                continue;
            BYTE* t = target->GetBits(CPoint(x, y));
            const unsigned m = mask->GetBits(CPoint(x - dab.left, y - dab.top))[0], a = t[3];
            for (int k = 0; k < 3; ++k) {
                const unsigned v = m * paint[k] * 255 + t[k] * (255 - m) * a;
                // Divides by 65025 with rounding, using shifts. Full mask and alpha with paint 200
                // give v = 13005000 and a result of 200.
                t[k] = BYTE((v + (v >> 7) + 32768) >> 16);
            }
            // The added 256 lets a full mask over alpha 0 reach 255 instead of 254. Alpha 100
            // under mask 128 becomes 177.
            t[3] = BYTE(a + (((255 - a) * m * 257 + 256) >> 16));
        }
}
