#pragma once
// CPatternBrush: paints a tiled pattern through the tip's dab mask. The pattern lies in a
// pattern space that either restarts at each stroke's first dab or, aligned, stays fixed
// from the brush's first stroke on.
#include "src/drawingengine/viruv/DabPlacement.h"
#include "src/drawingengine/viruv/VirUVBrush.h"

class CPatternBrush : public VirUVBrush {
public:
    using VirUVBrush::VirUVBrush;

    void BeginStroke(WinPaintContext* context, CPoint point) override;
    void RenderDab(WinPaintContext* context, CPoint point) override;

    void SetPattern(Kernel::CBaseBitmap* pattern) { m_Pattern = pattern; }
    Kernel::CBaseBitmap* GetPattern() const { return m_Pattern.get(); }
    void SetAligned(bool aligned) { m_anchor.m_aligned = aligned; }
    bool GetAligned() const { return m_anchor.m_aligned != 0; }
    CPoint GetPatternOffset() const { return m_PatternOffset; }

    CPoint m_Origin; // pattern-space point of a stroke's first dab

private:
    Kernel::CPtr<Kernel::CBaseBitmap> m_Pattern;
    CPoint m_PatternOffset;
    CStrokeAnchor m_anchor;
};
