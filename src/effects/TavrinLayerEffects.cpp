/*
 * Keeps a height bitmap with the rectangle it covers, turns it into a plane of heights from 0 to 1
 * when asked, and runs a renderer once around a shape given as coverage. DrawAroundShape builds
 * that plane itself through GetHeightPlane, so the bitmap has to be set before the drawing call.
 */
#include "src/effects/TavrinLayerEffects.h"

#include "platform/raster/layereffects/EffectPlane.h"
#include "src/effects/EffectsRender.h"

#include <algorithm>

bool CTavrinLayerEffects::SetHeightBitmap(Kernel::CPtr<Kernel::CBaseBitmap> bitmap, std::optional<CRect> rect)
{
    // A refusal comes before either member is touched, so the earlier bitmap and its rectangle
    // stay in use.
    if (bitmap && (bitmap->GetBitsPerPixel() != 8 || !bitmap->HasPixels())) return false;
    if (!bitmap) m_heightRect = CRect();
    else m_heightRect = rect ? *rect : CRect(0, 0, bitmap->Width(), bitmap->Height());
    m_heightBitmap = std::move(bitmap);
    return true;
}

bool CTavrinLayerEffects::GetHeightPlane(const CRect& area, CEffectPlane& heights) const
{
    if (!m_heightBitmap) return false;
    heights = CEffectPlane(area);
    // Only the part of the rectangle that the bitmap holds pixels for.
    CRect covered = m_heightRect;
    // A rectangle larger than the bitmap is not filled by stretching: 20 pixels in a rectangle
    // from 10 to 100 cover x 10 to 29.
    covered.right = std::min(covered.right, covered.left + m_heightBitmap->Width());
    covered.bottom = std::min(covered.bottom, covered.top + m_heightBitmap->Height());
    covered &= area;
    if (covered.IsRectEmpty()) return true;
    const Kernel::CBaseBitmap& bitmap = *m_heightBitmap;
    const CPoint at = m_heightRect.TopLeft();
    ForEachPlaneRow(covered.top, covered.bottom, [&](int y) {
        const BYTE* from = bitmap.GetRow(y - at.y) + (covered.left - at.x);
        float* to = heights.Row(y);
        for (int x = covered.left; x < covered.right; ++x) to[x] = *from++ / 255.0f;
    });
    return true;
}

void CTavrinLayerEffects::DrawAroundShape(CEffectPlane input, const CRect& output, Kernel::CBaseBitmap& canvas,
                                          CPoint canvasAt, const std::function<void()>& drawShape) const
{
    CEffectsRender render;
    render.Open(std::move(input));
    if (UsesHeights()) {
        CEffectPlane heights;
        CRect area = output;
        // Effects read input this far outside the output, so the heights must reach as far.
        area.InflateRect(GetInputReach(), GetInputReach());
        if (GetHeightPlane(area, heights)) render.SetHeight(std::move(heights));
    }
    render.Update(*this, output);
    render.Draw(canvas, canvasAt, drawShape);
    render.Close();
}
