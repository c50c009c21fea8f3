#pragma once
// CPictureBrush: paints one cell of a picture tip per dab, scaled to the tip's size and chosen
// in turn, at random or by the stroke's direction.
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"

class CPictureBrush : public VirUVBrush {
public:
    explicit CPictureBrush(VirUVPictureBrushTip* tip) : VirUVBrush(tip) {}

    void BeginStroke(WinPaintContext* context, CPoint point) override;
    void RenderDab(WinPaintContext* context, CPoint point) override;
    int GetCellIndex() const { return m_CellIndex; }

    // The direction from one point to the next in whole degrees, counter-clockwise on screen.
    static int DirectionAngle(CPoint from, CPoint to);

private:
    void ChooseCell(const VirUVPictureBrushTip& tip, CPoint point);

    int m_CellIndex = 0;
};
