#pragma once
// CSmudgeBrush: drags paint. Every dab takes the pixels under the previous dab and lays them
// at the new position through the dab mask, inside the selection.
#include "src/drawingengine/viruv/VirUVBrush.h"

class CTavrinDoc;

class CSmudgeBrush : public VirUVBrush {
public:
    using VirUVBrush::VirUVBrush;

    // Remembers the point; the first dab comes one spacing step away.
    void BeginStroke(WinPaintContext*, CPoint point) override { ResetStroke(point, false); }
    void RenderDab(WinPaintContext* context, CPoint point) override;

    CTavrinDoc* m_SourceDocument = nullptr;
};
