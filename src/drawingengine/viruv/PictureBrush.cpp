/*
 * Draws dabs from a picture tip. The inherited stroke walk calls RenderDab for each dab; it picks
 * the next cell, records it in the tip, then maps that cell onto the tip-sized rectangle around
 * the transformed point and blends it into the target. The choice by direction compares
 * m_lastPosition with the new point, so it relies on the base class moving that position only
 * after a dab is rendered.
 */
#include "src/drawingengine/viruv/PictureBrush.h"

#include "platform/common/Assert.h"
#include "platform/raster/BlendLayer.h"

#include <cmath>

int CPictureBrush::DirectionAngle(CPoint from, CPoint to)
{
    // The divisor is 3.1459: a stroke to the left gives about 180.25 degrees.
    const float t = std::atan2(float(to.y - from.y), float(to.x - from.x));
    // A stroke to the right has to return here: the last line would give 360, outside the 0 to 359
    // range. Screen y grows downwards, so upward strokes have a negative t.
    if (t == 0) return 0;
    if (t < 0) return int(t * -180 / 3.1459f);
    return int(360 - (t * 180 / 3.1459f));
}

void CPictureBrush::ChooseCell(const VirUVPictureBrushTip& tip, CPoint point)
{
    const int n = tip.GetCellCount();
    if (n <= 0) return;
    switch (tip.m_SelectionMode) {
    // The index moves on before the dab is painted and is not reset by BeginStroke, so the
    // sequence runs on from one stroke to the next.
    case VirUVPictureBrushTip::InTurn: m_CellIndex = m_CellIndex + 1 >= n ? 0 : m_CellIndex + 1; break;
    case VirUVPictureBrushTip::AtRandom: m_CellIndex = int(std::int64_t(n) * GetRandom().Next() / 32768); break;
    case VirUVPictureBrushTip::ByDirection: {
        const int a = DirectionAngle(m_lastPosition, point);
        // Half a sector is added so that each cell is centred on its direction. With 8 cells, 350
        // degrees becomes 372, wraps to 12 and picks cell 0; 90 becomes 112 and picks cell 2.
        m_CellIndex = ((a + (360 / n) / 2) % 360) * n / 360;
        break;
    }
    default: break;
    }
}

void CPictureBrush::BeginStroke(WinPaintContext* context, CPoint point)
{
    ResetStroke(point, false);
    const auto* tip = dynamic_cast<VirUVPictureBrushTip*>(GetBrushTip());
    // A tip that chooses by direction paints nothing yet, because the first point has no earlier
    // point to take a direction from.
    if (!tip || tip->m_SelectionMode != VirUVPictureBrushTip::ByDirection) Dab(context, point);
}

void CPictureBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    auto* tip = dynamic_cast<VirUVPictureBrushTip*>(GetBrushTip());
    if (!tip) {
        OCAssertFailed("Verify failed", kVirUVModule, "PictureBrush", 51);
        return;
    }
    // Choosing comes before the target checks, so the sequence advances even when the dab cannot
    // be painted.
    ChooseCell(*tip, point);
    tip->m_CurrentCell = m_CellIndex;
    if (!context || !context->GetTarget() || !tip->GetPicture()) return;
    CPoint centre = point;
    context->GetTransform().ApplyTo(centre);
    const CSize size = tip->GetSize();
    // The right and bottom edges are counted from the left and top, so odd sizes keep their full
    // extent: a width of 5 spans centre - 2 to centre + 3.
    const CRect dest(centre.x - size.cx / 2, centre.y - size.cy / 2, centre.x - size.cx / 2 + size.cx,
                     centre.y - size.cy / 2 + size.cy);
    const CRect clipped = dest & context->GetClipBounds();
    if (clipped.IsRectEmpty()) return;
    const CRect cell = tip->GetCellRect(m_CellIndex);
    if (cell.IsRectEmpty()) return;
    const double sx = double(dest.Width()) / cell.Width(), sy = double(dest.Height()) / cell.Height();
    // The offset cancels the cell's own place in the picture. A cell from 100 to 200 drawn 50 wide
    // at 30 has scale 0.5 and offset -20, so 100 lands on 30 and 200 on 80.
    const O2DLtGeneral cellToDest(sx, 0, 0, sy, dest.left - cell.left * sx, dest.top - cell.top * sy);
    BlendSettings settings;
    settings.opacity = std::clamp(m_opacity, 0, 100) * 255 / 100;
    BlendLayerLT(*context->GetTarget(), clipped, *tip->GetPicture(), cellToDest, settings);
    AddDirty(clipped);
}
