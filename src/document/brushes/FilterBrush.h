#pragma once
// CFilterBrush: the brush of the blur and sharpen tools. Each dab runs a 3 × 3 convolution
// over the pixels under it (from the edited bitmap or all visible layers) and blends the
// result back through the dab mask, inside the selection.
#include "src/drawingengine/viruv/VirUVBrush.h"

class CTavrinDoc;

class CFilterBrush : public VirUVBrush {
public:
    enum { Blur = 0, Sharpen = 1 };
    using VirUVBrush::VirUVBrush;

    void RenderDab(WinPaintContext* context, CPoint point) override;

    int m_Mode = Blur;
    CTavrinDoc* m_SourceDocument = nullptr;
};
