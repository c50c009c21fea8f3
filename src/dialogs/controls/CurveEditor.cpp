/*
 * Edits curves given as nodes in the unit square, converting to and from pixels through each
 * curve's rect. Layout comes first, giving each curve its rect and end nodes. Press finds or adds
 * a node, saves the curve for undo and takes a snapshot; each Drag rebuilds the nodes from that
 * snapshot, and Release drops it. Nodes stay sorted by x, and the spline is a derived copy that
 * must be refreshed with UpdateSpline after any change to them.
 */
#include "src/dialogs/controls/CurveEditor.h"

#include "platform/ui/core/VirtualKeys.h"
#include "src/util/Helpers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Hits need a distance strictly below the reach, so a node exactly 6 pixels away is still hit, as
// is a curve 8 pixels away.
constexpr double kNodeReach = 6.1;
constexpr double kCurveReach = 8.1;
constexpr int kEdgeSnap = 10;

// The number of steps between the first and last pixel: 256 pixels give 255. A collapsed side
// gives 0, which callers must check before dividing.
double Span(LONG pixels) { return pixels > 1 ? double(pixels - 1) : 0; }

} // namespace

// In a vertical curve x runs down and y across; otherwise y runs upward. In a 256 by 256 rect at
// the origin, (0.25, 1) lands on (64, 0), or on (255, 64) when vertical.
CPoint CSplineCurve::ToPixel(double x, double y) const
{
    const double w = Span(rect.Width()), h = Span(rect.Height());
    if (vertical) return CPoint(rect.left + RoundToInt(w * y), rect.top + RoundToInt(h * x));
    return CPoint(rect.left + RoundToInt(w * x), rect.top + RoundToInt(h * (1 - y)));
}

// The result is not clamped: a pixel outside the rect gives values outside 0..1, which Drag relies
// on to notice nodes pulled off the area.
void CSplineCurve::FromPixel(CPoint pixel, double& x, double& y) const
{
    const double w = Span(rect.Width()), h = Span(rect.Height());
    const double across = w > 0 ? (pixel.x - rect.left) / w : 0, down = h > 0 ? (pixel.y - rect.top) / h : 0;
    if (vertical) {
        x = down;
        y = across;
    } else {
        x = across;
        y = 1 - down;
    }
}

int CSplineCurve::PositionAt(int pixel) const
{
    if (vertical) {
        const double h = Span(rect.Height());
        const double x = spline.Evaluate(h > 0 ? (pixel - rect.top) / h : 0);
        // A spline can overshoot between its knots, so the position is held inside the rect.
        return std::clamp(rect.left + RoundToInt(Span(rect.Width()) * x), int(rect.left), int(rect.right - 1));
    }
    const double w = Span(rect.Width());
    const double y = spline.Evaluate(w > 0 ? (pixel - rect.left) / w : 0);
    return std::clamp(rect.top + RoundToInt(Span(rect.Height()) * (1 - y)), int(rect.top), int(rect.bottom - 1));
}

int CSplineCurve::ColumnOf(double x) const { return rect.left + RoundToInt(Span(rect.Width()) * x); }

void CSplineCurve::AddNode(double x, double y, bool selected)
{
    // Finds the first node not left of x, which keeps the order. A node at exactly the same x is
    // replaced, so no two nodes added here share an x.
    auto at = std::lower_bound(nodes.begin(), nodes.end(), x, [](const CNode& n, double v) { return n.x < v; });
    if (at != nodes.end() && at->x == x)
        *at = {selected, x, y};
    else
        nodes.insert(at, {selected, x, y});
    UpdateSpline();
}

void CSplineCurve::ClearSelection()
{
    for (CNode& node : nodes) node.selected = false;
}

void CSplineCurve::UpdateSpline()
{
    auto& knots = spline.GetKnots();
    knots.clear();
    for (const CNode& node : nodes) knots.push_back({node.x, node.y});
    spline.UpdateFromKnots();
}

void CCurveEditor::Layout(const CRect& client)
{
    for (CSplineCurve& curve : m_curves) {
        curve.rect = client;
        // These end nodes give every curve at least two nodes. A node already at x 0 or 1 is
        // replaced by them.
        curve.AddNode(0, 0, false);
        curve.AddNode(1, 1, false);
    }
}

int CCurveEditor::ResolveCurveIndex(int index) const
{
    // A negative index means the first active curve, and stays negative when none is active, so
    // callers must still check it.
    if (index >= 0) return index;
    for (size_t i = 0; i < m_curves.size(); ++i)
        if (m_curves[i].active) return int(i);
    return index;
}

bool CCurveEditor::HitNode(CPoint point, int& curve, int& node) const
{
    // The best distance shrinks with each hit, so the nearest node of the active curves wins, and
    // the earlier one on a tie.
    double best = kNodeReach;
    curve = node = -1;
    for (size_t c = 0; c < m_curves.size(); ++c) {
        if (!m_curves[c].active) continue;
        for (size_t n = 0; n < m_curves[c].nodes.size(); ++n) {
            const CPoint at = m_curves[c].ToPixel(m_curves[c].nodes[n].x, m_curves[c].nodes[n].y);
            const double distance = std::hypot(double(at.x - point.x), double(at.y - point.y));
            if (distance < best) {
                best = distance;
                curve = int(c);
                node = int(n);
            }
        }
    }
    return node >= 0;
}

bool CCurveEditor::HitCurve(CPoint point, int& curve) const
{
    double best = kCurveReach;
    curve = -1;
    for (size_t c = 0; c < m_curves.size(); ++c) {
        const CSplineCurve& candidate = m_curves[c];
        if (!candidate.active) continue;
        // Measured along one axis, across the curve's direction, not as the shortest distance to
        // it.
        const double distance = candidate.vertical ? std::abs(point.x - candidate.PositionAt(point.y))
                                                   : std::abs(point.y - candidate.PositionAt(point.x));
        if (distance < best) {
            best = distance;
            curve = int(c);
        }
    }
    return curve >= 0;
}

bool CCurveEditor::Press(CPoint point, bool shift, bool ctrl)
{
    int curveIndex = -1, node = -1;
    const bool onNode = HitNode(point, curveIndex, node);
    if (!onNode && !HitCurve(point, curveIndex)) return false;
    // Moving to another curve clears the selection of the one edited before.
    if (curveIndex != m_edited && m_edited >= 0 && m_edited < int(m_curves.size())) m_curves[size_t(m_edited)].ClearSelection();
    m_edited = curveIndex;
    CSplineCurve& curve = m_curves[size_t(curveIndex)];
    // Saved before this press changes anything, so one undo takes back the press together with its
    // drag.
    m_undo = curve;
    // Pressing a node that is already selected keeps the others selected, so the group can be
    // dragged together.
    if (!shift && !(onNode && curve.nodes[size_t(node)].selected)) curve.ClearSelection();
    if (!onNode) {
        double x = 0, y = 0;
        curve.FromPixel(point, x, y);
        curve.AddNode(x, y, false);
        // The sorted insert may put the node anywhere, so its index is looked up; exact comparison
        // works because the same x was stored.
        node = int(std::find_if(curve.nodes.begin(), curve.nodes.end(), [x](const auto& n) { return n.x == x; }) - curve.nodes.begin());
    }
    bool& selected = curve.nodes[size_t(node)].selected;
    selected = shift ? !selected : true;
    // Ctrl removes just inner nodes; the first and last must remain to span the curve.
    if (ctrl && onNode && node > 0 && node + 1 < int(curve.nodes.size())) {
        curve.nodes.erase(curve.nodes.begin() + node);
        curve.UpdateSpline();
    }
    m_pressPoint = point;
    // Taken after the node was added, selected or removed, so the drag starts from the result of
    // the press.
    m_snapshot = curve.nodes;
    m_dragging = true;
    return true;
}

void CCurveEditor::Drag(CPoint point)
{
    if (!m_dragging || m_edited < 0 || m_snapshot.empty()) return;
    CSplineCurve& curve = m_curves[size_t(m_edited)];
    // Starting again from the snapshot lets a node that was dropped on one move come back when the
    // pointer returns.
    curve.nodes.clear();
    const double column = curve.rect.Width() > 1 ? 1.0 / (curve.rect.Width() - 1) : 0;
    const bool moved = !(point == m_pressPoint);
    for (size_t i = 0; i < m_snapshot.size(); ++i) {
        CSplineCurve::CNode node = m_snapshot[i];
        // Without this movement test, a plain click would round selected nodes to whole pixels.
        if (node.selected && moved) {
            const CPoint at = curve.ToPixel(node.x, node.y);
            curve.FromPixel(CPoint(at.x + point.x - m_pressPoint.x, at.y + point.y - m_pressPoint.y), node.x, node.y);
        }
        // End nodes are clamped, never dropped for leaving the area, and keep a column between
        // them: at width 256 with the last node at 1, the first stops at 254/255.
        if (i == 0 || i + 1 == m_snapshot.size()) {
            node.x = i == 0 ? std::clamp(node.x, 0.0, std::max(0.0, m_snapshot.back().x - column))
                            : std::clamp(node.x, std::min(1.0, m_snapshot.front().x + column), 1.0);
            node.y = std::clamp(node.y, 0.0, 1.0);
        }
        const int row = curve.rect.top + RoundToInt(Span(curve.rect.Height()) * (1 - node.y));
        // Near the top or bottom edge a node sticks to it; farther out it is dropped. At height
        // 256, y 1.02 lies 5 rows above the top and becomes 1, while y 1.1 is left out.
        if (std::abs(row - curve.rect.top) <= kEdgeSnap || std::abs(row - (curve.rect.bottom - 1)) <= kEdgeSnap)
            node.y = std::clamp(node.y, 0.0, 1.0);
        if (node.x < 0 || node.x > 1 || node.y < 0 || node.y > 1) continue;
        auto at = std::find_if(curve.nodes.begin(), curve.nodes.end(), [&](const auto& n) { return !(n.x < node.x); });
        // A node landing in the pixel column of the next node already placed is left out.
        if (at != curve.nodes.end() && curve.ColumnOf(at->x) == curve.ColumnOf(node.x)) continue;
        curve.nodes.insert(at, node);
    }
    curve.UpdateSpline();
}

void CCurveEditor::Release()
{
    m_dragging = false;
    // Nodes left out at the last move are now gone from the curve; m_undo still has them.
    m_snapshot.clear();
}

bool CCurveEditor::KeyDown(int virtualKey, bool ctrl)
{
    // Keys are refused during a drag, since the next move would rebuild the nodes from the
    // snapshot and undo their effect.
    if (m_dragging) return false;
    if (virtualKey == VK_DELETE) {
        DeleteSelectedNodes();
        return true;
    }
    if (ctrl && virtualKey == 'Z' && !m_undo.nodes.empty() && m_edited >= 0) {
        // The swap leaves the current curve in m_undo, so a second Ctrl+Z restores it.
        std::swap(m_curves[size_t(m_edited)], m_undo);
        return true;
    }
    return false;
}

void CCurveEditor::MoveNode(int n, double x, double y, int curveIndex)
{
    const int index = ResolveCurveIndex(curveIndex);
    if (index < 0 || index >= int(m_curves.size())) throw std::invalid_argument("curve index");
    CSplineCurve& curve = m_curves[size_t(index)];
    if (n < 0 || n >= int(curve.nodes.size())) throw std::invalid_argument("node index");
    const CSplineCurve::CNode old = curve.nodes[size_t(n)];
    // Removed first, so that the node does not count as occupying its own column.
    curve.nodes.erase(curve.nodes.begin() + n);
    const double span = Span(curve.rect.Width());
    int column = curve.ColumnOf(x);
    const int from = curve.ColumnOf(old.x);
    auto taken = [&](int c) {
        return std::any_of(curve.nodes.begin(), curve.nodes.end(), [&](const auto& node) { return curve.ColumnOf(node.x) == c; });
    };
    // A taken column is resolved by stepping back towards the old one: moving from 10 to 14 with
    // 13 and 14 taken ends at 12. The search stops at the old column at the latest.
    if (taken(column) && span > 0) {
        while (taken(column) && column != from) column += from < column ? -1 : 1;
        x = (column - curve.rect.left) / span;
    }
    auto at = std::find_if(curve.nodes.begin(), curve.nodes.end(), [x](const auto& node) { return !(node.x < x); });
    curve.nodes.insert(at, {old.selected, x, y});
    curve.UpdateSpline();
}

void CCurveEditor::DeleteSelectedNodes()
{
    for (CSplineCurve& curve : m_curves) {
        // Curves without inner nodes are skipped; the iterator range below also needs both end
        // nodes to exist.
        if (curve.nodes.size() < 3) continue;
        auto inner = std::remove_if(curve.nodes.begin() + 1, curve.nodes.end() - 1, [](const auto& n) { return n.selected; });
        // Erasing stops before the last node, so it survives: of nodes 0 to 4 with 1 and 3
        // selected, 0, 2 and 4 remain.
        curve.nodes.erase(inner, curve.nodes.end() - 1);
        curve.UpdateSpline();
    }
}

// Looks at active curves only. Several selected nodes on a curve name no single node, so with one
// such curve the result is -1 while the curve index is still set.
int CCurveEditor::GetSelectedNode(int& curve) const
{
    int node = -1;
    curve = -1;
    for (size_t c = 0; c < m_curves.size(); ++c) {
        if (!m_curves[c].active) continue;
        const auto count = std::count_if(m_curves[c].nodes.begin(), m_curves[c].nodes.end(), [](const auto& n) { return n.selected; });
        if (count > 0) curve = int(c);
        if (count == 1)
            node = int(std::find_if(m_curves[c].nodes.begin(), m_curves[c].nodes.end(), [](const auto& n) { return n.selected; }) -
                       m_curves[c].nodes.begin());
    }
    return node;
}
