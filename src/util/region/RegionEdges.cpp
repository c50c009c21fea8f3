// Edge lists (run starts and ends by rows and by columns) and the marching ants drawn from them
// into a paint context.
#include "src/util/region/Region.h"

#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/MarchingAnts.h"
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
    // The context moves view pixels onto its target by whole pixels (a tile's place).
    const O2DLtGeneral toTarget = context->GetTransform();
    if (!toTarget.IsTranslate()) return;
    const CPoint shownAt(-RoundAway(toTarget.GetM13()), -RoundAway(toTarget.GetM23()));
    Kernel::CBaseBitmap& target = *context->GetTarget();
    const std::vector<CRect> runs = MarchingAntsRuns(*this, view, target.GetClipRect() + shownAt);
    DrawMarchingAntsRuns(target, shownAt, runs, colourA, colourB, phase);
}
