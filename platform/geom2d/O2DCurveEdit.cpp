// O2DCurve: the edits the node tools make (neighbourhoods, inserting and removing nodes,
// corner kinds).
#include "platform/geom2d/O2DCurve.h"

#include <algorithm>
#include <cmath>

namespace {
O2DDblPoint Lerp(O2DDblPoint a, O2DDblPoint b, double t) { return a + (b - a) * t; }

// Replaces the corner bits and keeps the kind bits: 0x21 with kind 2 becomes 0x22, still a first
// control point.
std::uint16_t WithCorner(std::uint16_t type, int kind)
{
    return std::uint16_t((type & ~O2DPointType::CornerMask) | (kind & O2DPointType::CornerMask));
}
} // namespace

// Collects the indices from the previous node to the next one, then copies those points. The
// output must be a different curve from this one, because it is emptied before anything is read.
// On failure both it and the map stay empty.
int O2DCurve::GetNeighbors(O2DCurve& out, std::vector<int>& map, int index, int) const
{
    out = O2DCurve();
    map.clear();
    if (index < 0 || index >= GetPointCount() || !IsOnCurve(index) || !IsWellFormed()) return -1;
    // The ends of a closed curve are one node, so its incoming segment lies at the end of the list
    // and its outgoing one at the start. For a closed square with points 0 to 4, index 0 gives the
    // map 3, 4, 1 and the answer 1.
    const bool wraps = m_closed && (index == 0 || index == GetPointCount() - 1);
    std::vector<int> indices;
    int from = wraps ? PreviousNode(GetPointCount() - 1) : PreviousNode(index);
    // The first node of an open curve has nothing before it, so the copy starts at the node
    // itself.
    if (from < 0) from = index;
    const int stop = wraps ? GetPointCount() - 1 : index;
    for (int i = from; i <= stop; ++i) indices.push_back(i);
    const int own = int(indices.size()) - 1;
    const int start = wraps ? 0 : index;
    const int to = NextNode(start);
    for (int i = start + 1; to >= 0 && i <= to; ++i) indices.push_back(i);
    for (int i : indices) {
        out.m_points.push_back(m_points[size_t(i)]);
        out.m_types.push_back(m_types[size_t(i)]);
    }
    map = indices;
    return own;
}

int O2DCurve::AppendNode(int segment, float t)
{
    const int next = NextNode(segment);
    if (next < 0 || !IsOnCurve(segment)) return -1;
    const double u = std::clamp(double(t), 0.0, 1.0);
    const O2DDblPoint p0(m_points[size_t(segment)]);
    const O2DDblPoint p3(m_points[size_t(next)]);
    if (next - segment == 1) {
        InsertPoint(next, Lerp(p0, p3, u).Round(), O2DPointType::Node);
        return next;
    }
    // De Casteljau: the two halves together keep the segment's shape.
    const O2DDblPoint p1(m_points[size_t(segment + 1)]);
    const O2DDblPoint p2(m_points[size_t(segment + 2)]);
    // For (0,0), (0,8), (8,8), (8,0) at 0.5, the q points are (0,4), (4,8), (8,4), the r points
    // (2,6) and (6,6), and the new node is (4,6).
    const O2DDblPoint q0 = Lerp(p0, p1, u), q1 = Lerp(p1, p2, u), q2 = Lerp(p2, p3, u);
    const O2DDblPoint r0 = Lerp(q0, q1, u), r1 = Lerp(q1, q2, u);
    const O2DDblPoint s = Lerp(r0, r1, u);
    const std::uint16_t first = m_types[size_t(segment + 1)];
    const std::uint16_t last = m_types[size_t(segment + 2)];
    // Five points replace the two old control points, while the end nodes stay in place. The outer
    // handles keep their old types, which is why those are read before the erase. The new node is
    // the third of the five, hence segment + 3.
    m_points.erase(m_points.begin() + segment + 1, m_points.begin() + segment + 3);
    m_types.erase(m_types.begin() + segment + 1, m_types.begin() + segment + 3);
    const CPoint points[] = {q0.Round(), r0.Round(), s.Round(), r1.Round(), q2.Round()};
    constexpr int smooth = O2DCornerKind::Smooth;
    const std::uint16_t types[] = {first, std::uint16_t(O2DPointType::Control2 | smooth),
                                   std::uint16_t(O2DPointType::Node | smooth),
                                   std::uint16_t(O2DPointType::Control1 | smooth), last};
    m_points.insert(m_points.begin() + segment + 1, std::begin(points), std::end(points));
    m_types.insert(m_types.begin() + segment + 1, std::begin(types), std::end(types));
    return segment + 3;
}

bool O2DCurve::RemoveOnCurvePoint(int index)
{
    if (index < 0 || index >= GetPointCount() || !IsOnCurve(index) || !IsWellFormed()) return false;
    // The closing copy is not a node of its own: a closed triangle stores four nodes but counts as
    // three, so one may still go.
    const int nodes = GetOnCurveCount() - (m_closed ? 1 : 0);
    if (nodes <= 2) return false;
    if (m_closed && (index == 0 || index == GetPointCount() - 1)) {
        // The first node and its outgoing handles go; the copy at the end follows the new first node.
        const int next = NextNode(0);
        DeleteNodes(0, next);
        // The old closing point repeated the deleted node; it must match the new first point for
        // the curve to stay closed.
        m_points.back() = m_points.front();
        return true;
    }
    // The segment after the node decides the shape of the join: a line followed by a cubic becomes
    // one cubic from the previous node with that cubic's handles.
    const int previous = PreviousNode(index);
    if (previous < 0) {
        DeleteNodes(0, NextNode(0));
        return true;
    }
    // The node and the handles before it go; the following segment starts at the previous node.
    DeleteNodes(previous + 1, index - previous);
    return true;
}

int O2DCurve::ChangeOnCurveType(int index, int kind)
{
    if (index < 0 || index >= GetPointCount() || !IsOnCurve(index)) return -1;
    kind = std::clamp(kind, int(O2DCornerKind::Sharp), int(O2DCornerKind::Symmetric));
    m_types[size_t(index)] = WithCorner(m_types[size_t(index)], kind);
    // The handles either side; on a closed curve the first and last node are one node.
    int before = index > 0 && GetKind(index - 1) == O2DPointType::Control2 ? index - 1 : -1;
    int after = index + 1 < GetPointCount() && GetKind(index + 1) == O2DPointType::Control1 ? index + 1 : -1;
    // The last point repeats the first, so the handle arriving at node 0 is the second point from
    // the end, and the one leaving the last node is at index 1.
    if (m_closed && index == 0 && GetKind(GetPointCount() - 2) == O2DPointType::Control2) before = GetPointCount() - 2;
    if (m_closed && index == GetPointCount() - 1 && GetKind(1) == O2DPointType::Control1) after = 1;
    for (int handle : {before, after})
        if (handle >= 0) m_types[size_t(handle)] = WithCorner(m_types[size_t(handle)], kind);
    // The types are already updated here; the points move only when there are two handles to bring
    // into line.
    if (kind == O2DCornerKind::Sharp || before < 0 || after < 0) return index;
    const O2DDblPoint node(m_points[size_t(index)]);
    const O2DDblPoint in(m_points[size_t(before)]);
    const O2DDblPoint out(m_points[size_t(after)]);
    // Both handles are laid through the node, parallel to the line joining them. With the node at
    // (0,0) and handles (-6,0) and (0,8), the unit is (0.6,0.8): smooth keeps the lengths 6 and 8,
    // while symmetric uses 7 for both and gives (-4,-6) and (4,6).
    const O2DDblPoint direction = out - in;
    const double length = std::hypot(direction.x, direction.y);
    if (length == 0) return index;
    const O2DDblPoint unit = direction * (1 / length);
    double inLength = node.Distance(in), outLength = node.Distance(out);
    if (kind == O2DCornerKind::Symmetric) inLength = outLength = (inLength + outLength) / 2;
    m_points[size_t(before)] = (node - unit * inLength).Round();
    m_points[size_t(after)] = (node + unit * outLength).Round();
    return index;
}

// Clamps the range to the stored points and erases it from both lists, which must stay equally
// long. It works on raw points, so keeping whole segments is up to the caller.
void O2DCurve::DeleteNodes(int first, int count)
{
    first = std::max(first, 0);
    const int last = std::min(first + std::max(count, 0), GetPointCount());
    if (first >= last) return;
    m_points.erase(m_points.begin() + first, m_points.begin() + last);
    m_types.erase(m_types.begin() + first, m_types.begin() + last);
}

void O2DCurve::InsertPoint(int index, CPoint point, std::uint16_t type)
{
    index = std::clamp(index, 0, GetPointCount());
    m_points.insert(m_points.begin() + index, point);
    m_types.insert(m_types.begin() + index, type);
}
