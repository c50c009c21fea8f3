/*
 * Works out, in whole client pixels, the shapes a crop frame shows: boxes at its corners and side
 * middles, guide lines inside it, and the edges of a dragged rectangle. The functions share no
 * state and can be called in any order. The edge builder accepts its two corners in any relative
 * position, while the guide lines expect a normalised frame.
 */
#include "src/corvane/workspace/CropFrameGeometry.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

constexpr int kGuideStep = 40;
constexpr int kMarkGap = 4;

CRect Around(CPoint p, CSize half) { return CRect(p.x - half.cx, p.y - half.cy, p.x + half.cx, p.y + half.cy); }

// The segment from a to b along one axis, ordered, with the end at the pulled point moved
// towards the other.
Segment Pulled(CPoint from, CPoint to, bool pullFrom, bool pullTo)
{
    const CSize d(to.x > from.x ? 1 : (to.x < from.x ? -1 : 0), to.y > from.y ? 1 : (to.y < from.y ? -1 : 0));
    if (pullFrom) from += CSize(d.cx * kMarkGap, d.cy * kMarkGap);
    if (pullTo) to -= CSize(d.cx * kMarkGap, d.cy * kMarkGap);
    // The swap comes last because the pull flags refer to the ends as passed in: from x 50 to x 10
    // with pullFrom, the start moves to 46 and the segment becomes 10 to 46.
    if (to.x < from.x || to.y < from.y) std::swap(from, to);
    return {from, to};
}

} // namespace

HandleRects MakeHandleRects(const CRect& r, CSize half, bool withSides)
{
    HandleRects handles;
    handles.fill(CRect(-1000, -1000, -1000, -1000));
    handles[0] = Around(CPoint(r.left, r.top), half);
    handles[2] = Around(CPoint(r.right, r.top), half);
    handles[6] = Around(CPoint(r.left, r.bottom), half);
    handles[8] = Around(CPoint(r.right, r.bottom), half);
    if (withSides) {
        handles[1] = Around(CPoint((r.left + r.right) / 2, r.top), half);
        handles[3] = Around(CPoint(r.left, (r.top + r.bottom) / 2), half);
        handles[5] = Around(CPoint(r.right, (r.top + r.bottom) / 2), half);
        handles[7] = Around(CPoint((r.left + r.right) / 2, r.bottom), half);
    }
    return handles;
}

std::vector<Segment> GuideLines(const CRect& k, bool rotating)
{
    std::vector<Segment> lines;
    if (rotating) {
        // Rounds up to a multiple of the step, so a top of 85 starts at 120. The grid is tied to
        // the client area, not the frame, and stays put while the frame's sides move.
        for (LONG y = (k.top + kGuideStep - 1) / kGuideStep * kGuideStep; y < k.bottom; y += kGuideStep)
            lines.push_back({CPoint(k.left + 1, y), CPoint(k.right - 1, y)});
        for (LONG x = (k.left + kGuideStep - 1) / kGuideStep * kGuideStep; x < k.right; x += kGuideStep)
            lines.push_back({CPoint(x, k.top + 1), CPoint(x, k.bottom - 1)});
        return lines;
    }
    for (int i = 1; i <= 2; ++i) {
        const LONG y = k.top + (k.bottom - k.top) * i / 3;
        lines.push_back({CPoint(k.left + 1, y), CPoint(k.right - 1, y)});
    }
    for (int i = 1; i <= 2; ++i) {
        const LONG x = k.left + (k.right - k.left) * i / 3;
        lines.push_back({CPoint(x, k.top + 1), CPoint(x, k.bottom - 1)});
    }
    return lines;
}

std::array<Segment, 4> AspectEdges(CPoint p, CPoint q)
{
    // With p (10, 10) and q (50, 30) the top runs from x 14 to 50 and the right side from y 10 to
    // 26: p and q are left open, the other two corners stay joined.
    return {Pulled(CPoint(p.x, p.y), CPoint(q.x, p.y), true, false), Pulled(CPoint(q.x, p.y), CPoint(q.x, q.y), false, true),
            Pulled(CPoint(p.x, q.y), CPoint(q.x, q.y), false, true), Pulled(CPoint(p.x, p.y), CPoint(p.x, q.y), true, false)};
}

} // namespace OndixCorvane
