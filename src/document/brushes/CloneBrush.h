#pragma once
// CCloneBrush: copies pixels from a picked source point of a source document to the stroke,
// through the dab mask. The offset between source and stroke restarts with each stroke or,
// aligned, is kept for all strokes until a new source is picked.
#include "src/drawingengine/viruv/DabPlacement.h"
#include "src/drawingengine/viruv/VirUVBrush.h"

class CTavrinDoc;

class CCloneBrush : public VirUVBrush {
public:
    using VirUVBrush::VirUVBrush;

    // The source point in target pixels; the next stroke records a new start.
    void SetSourcePoint(CPoint point);
    void BeginStroke(WinPaintContext* context, CPoint point) override;
    void RenderDab(WinPaintContext* context, CPoint point) override;
    void SetAligned(bool aligned) { m_anchor.m_aligned = aligned; }
    bool GetAligned() const { return m_anchor.m_aligned != 0; }
    CPoint GetSourceOffset() const { return m_SourceOffset; }

    CTavrinDoc* m_SourceDocument = nullptr;

private:
    CPoint m_SourcePoint;
    CPoint m_SourceOffset;
    CStrokeAnchor m_anchor;
};
