// Edge lists (run starts and ends by rows and by columns) and the marching ants drawn from them.
#include "src/util/region/Region.h"

#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/MaskPixels.h"

#include <algorithm>
#include <cmath>

namespace {
// Replaces the entries whose key (y for rows, x for columns) lies in [from, to) — they are
// contiguous — by the new entries.
void ReplaceRange(std::vector<CPoint>& list, LONG from, LONG to, LONG CPoint::*key, const std::vector<CPoint>& fresh)
{
    const auto first = std::find_if(list.begin(), list.end(), [&](const CPoint& p) { return p.*key >= from; });
    const auto last = std::find_if(first, list.end(), [&](const CPoint& p) { return p.*key >= to; });
    list.insert(list.erase(first, last), fresh.begin(), fresh.end());
}

LONG RoundAway(double v)
{
    return LONG(std::round(v));
}
} // namespace

void CRegion::BuildEdges(const CRect* clip)
{
    if (m_bitDepth != 8 && m_bitDepth != 16) return;
    const CRect bounds = GetBounds();
    if (!m_mask || bounds.IsRectEmpty()) return;
    const CRect area = clip ? *clip & bounds : bounds;
    if (!clip) InvalidateEdges();
    const auto inside = [&](LONG x, LONG y) { return ReadMaskSample(*m_mask, x - bounds.left, y - bounds.top) != 0; };

    std::vector<CPoint> rows;
    for (LONG y = area.top; y < area.bottom; ++y) {
        bool in = false;
        for (LONG x = bounds.left; x < bounds.right; ++x) {
            const bool now = inside(x, y);
            if (now != in) rows.push_back(now ? CPoint(x, y) : CPoint(x - 1, y));
            in = now;
        }
        if (in) rows.push_back({bounds.right - 1, y});
    }
    std::vector<CPoint> columns;
    for (LONG x = area.left; x < area.right; ++x) {
        bool in = false;
        for (LONG y = bounds.top; y < bounds.bottom; ++y) {
            const bool now = inside(x, y);
            if (now != in) columns.push_back(now ? CPoint(x, y) : CPoint(x, y - 1));
            in = now;
        }
        if (in) columns.push_back({x, bounds.bottom - 1});
    }
    ReplaceRange(m_rowEdges, area.top, area.bottom, &CPoint::y, rows);
    ReplaceRange(m_columnEdges, area.left, area.right, &CPoint::x, columns);
    m_edgesValid = true;
}

void CRegion::UpdateEdges()
{
    if (!m_edgesValid) BuildEdges(nullptr);
}

void CRegion::SetEdges(const std::vector<CPoint>& rows, const std::vector<CPoint>& columns)
{
    m_rowEdges = rows;
    m_columnEdges = columns;
    m_edgesValid = true;
}

void CRegion::DrawMarchingAnts(WinPaintContext* context, COLORREF colourA, COLORREF colourB, const O2DLtBase& view,
                               int phase)
{
    if (!m_mask || !context || !context->GetTarget()) return;
    // The document area the target shows.
    O2DLtBase toDocument, fromView;
    if (!context->GetTransform().GetInverse(fromView) || !view.GetInverse(toDocument)) return;
    fromView += toDocument;
    const CRect visible = fromView.ApplyToMaxRect(context->GetTarget()->GetClipRect());
    const CRect area = visible & GetBounds();
    if (visible.IsRectEmpty() || area.IsRectEmpty()) return;

    const double sx = view.GetM11(), sy = view.GetM22();
    const LONG tx = RoundAway(view.GetM13()), ty = RoundAway(view.GetM23());
    const LONG w = RoundAway(sx) >= 2 ? RoundAway(sx) : 1;
    const LONG h = RoundAway(sy) >= 2 ? RoundAway(sy) : 1;
    UpdateEdges();
    // Dashes of four pixels along the diagonals; a new phase makes them march.
    const auto plot = [&](LONG x, LONG y) { context->SetPixel(x, y, ((phase + x + y) & 0xFF & 4) ? colourA : colourB); };
    bool start = true;
    for (const CPoint& p : m_rowEdges) {
        if (area.PtInRect(p)) {
            const LONG x = RoundAway(p.x * sx + tx) + (start ? 0 : w - 1);
            const LONG y = RoundAway(p.y * sy + ty);
            for (LONG j = 0; j < h; ++j) plot(x, y + j);
        }
        start = !start;
    }
    start = true;
    for (const CPoint& p : m_columnEdges) {
        if (area.PtInRect(p)) {
            const LONG x = RoundAway(p.x * sx + tx);
            const LONG y = RoundAway(p.y * sy + ty) + (start ? 0 : h - 1);
            for (LONG j = 0; j < w; ++j) plot(x + j, y);
        }
        start = !start;
    }
}
