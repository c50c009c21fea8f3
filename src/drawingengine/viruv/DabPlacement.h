#pragma once
// Where the brushes that paint from a source (pattern, clone) place a dab, and the stroke
// start they keep: once for all strokes when aligned, else afresh at every stroke.
#include "src/util/paintcontext/WinPaintContext.h"

// The dab centre in target pixels: the integer point mapping for an odd dab width, the exact
// mapping floored for an even one.
CPoint MapDabCentre(const WinPaintContext& context, CPoint point, int width);
// The dab of size w × h centred on the point, in doubles.
O2DDblRect ExactDabRect(O2DDblPoint centre, CSize size);
// The dab of size w × h whose top-left is the centre pixel minus half the size (integer
// halves), so that it lines up pixel for pixel with a source rectangle placed the same way.
CRect WholeDabRect(CPoint centre, CSize size);

class CStrokeAnchor {
public:
    // Records the stroke's first point (integer mapping to target pixels) unless a start is
    // kept and aligned.
    void Record(const WinPaintContext& context, CPoint point);
    // The next stroke records a new start even when aligned.
    void Restart() { m_started = 0; }
    CPoint GetStart() const { return m_start; }
    int m_aligned = 0;

private:
    CPoint m_start;
    int m_started = 0;
};
