#pragma once
// CPaintSelectionBrush: the brush of the Smart Selection Brush. A dab's seed is the part its tip
// covers wholly, whatever the dab's opacity: a pen's light pressure (which thins the opacity of
// tips that follow it) still seeds the selection under the tip instead of painting it too faint
// to count. Sizes and positions follow the pen as with every brush.
#include "src/drawingengine/viruv/VirUVBrush.h"

class CPaintSelectionBrush : public VirUVBrush {
public:
    using VirUVBrush::VirUVBrush;
    void RenderDab(WinPaintContext* context, CPoint point) override
    {
        m_opacity = 100;
        VirUVBrush::RenderDab(context, point);
    }
};
