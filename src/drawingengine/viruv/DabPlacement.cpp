/*
 * Turns stroke points into target pixels and dab rectangles, and keeps the start from which source
 * brushes measure their offset.
 */
#include "src/drawingengine/viruv/DabPlacement.h"

#include <cmath>

CPoint MapDabCentre(const WinPaintContext& context, CPoint point, int width)
{
    if (width % 2 != 0) {
        context.GetTransform().ApplyTo(point);
        return point;
    }
    O2DDblPoint exact(point);
    context.GetTransform().ApplyTo(exact);
    // Floor goes towards minus infinity, where a plain cast would move -0.5 to 0.
    return CPoint(LONG(std::floor(exact.x)), LONG(std::floor(exact.y)));
}

O2DDblRect ExactDabRect(O2DDblPoint centre, CSize size)
{
    return O2DDblRect(centre.x - size.cx / 2.0, centre.y - size.cy / 2.0, centre.x + size.cx / 2.0,
                      centre.y + size.cy / 2.0);
}

CRect WholeDabRect(CPoint centre, CSize size)
{
    // With centre 10, width 5 covers pixels 8 to 12 and width 4 covers 8 to 11.
    const CPoint corner(centre.x - size.cx / 2, centre.y - size.cy / 2);
    return CRect(corner, size);
}

void CStrokeAnchor::Record(const WinPaintContext& context, CPoint point)
{
    if (m_started && m_aligned) return;
    context.GetTransform().ApplyTo(point);
    m_start = point;
    m_started = 1;
}
