/*
 * Edits the nodes, handles and segments of the active path item's curve. Hovering sets a mode for
 * what lies under the pointer, and a press turns that into a drag mode. Dragging changes m_copy,
 * the neighbourhood of the grabbed part, while m_map gives the index in the real curve of each
 * copied point; the release writes the result back as one path edit. Inserting, deleting,
 * straightening and corner changes go straight to the curve through CommitPathEdit. Curve points
 * are in item space, so pointer positions pass through ToItem first.
 */
#include "src/tools/vector/CurveNodeMt.h"

#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/PathItem.h"
#include "src/tools/vector/PathEditCommit.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>

namespace {
constexpr COLORREF kNodeGrey = 0x808080;
constexpr UINT kDeleteKey = 46;

CRect NodeBox(CPoint centre, int size)
{
    // Adding the full size to the left edge keeps odd sizes exact: for 5 the box runs from centre
    // - 2 to centre + 3.
    return CRect(centre.x - size / 2, centre.y - size / 2, centre.x - size / 2 + size, centre.y - size / 2 + size);
}

// Moves a node with the control points tied to it; a closed curve's first and last points
// move together.
void MoveCurveNode(O2DCurve& curve, int index, CPoint to)
{
    const int n = curve.GetPointCount();
    // Measured before anything moves, so the handles and a closed curve's other end all shift by
    // the same amount.
    const CSize offset = to - curve.GetPoint(index);
    auto shift = [&](int i) { curve.SetPoint(i, curve.GetPoint(i) + offset); };
    // A curved segment is stored as node, Control1, Control2, node. A node's own handles are
    // therefore a Control2 just before it and a Control1 just after it.
    auto moveWithHandles = [&](int node) {
        if (node > 0 && curve.GetKind(node - 1) == O2DPointType::Control2) shift(node - 1);
        if (node + 1 < n && curve.GetKind(node + 1) == O2DPointType::Control1) shift(node + 1);
        shift(node);
    };
    moveWithHandles(index);
    // The n > 1 test keeps a single point, which is both first and last, from being shifted twice.
    if (curve.IsClosed() && n > 1 && (index == 0 || index == n - 1)) moveWithHandles(index == 0 ? n - 1 : 0);
}

// Finds where a curve point sits in the copy, or -1. The search runs backwards, so a point listed
// twice gives its later place: index 0 in the map {0, 1, 2, 0} yields 3.
int LastMapPosition(const std::vector<int>& map, int curveIndex)
{
    for (int i = int(map.size()) - 1; i >= 0; --i)
        if (map[size_t(i)] == curveIndex) return i;
    return -1;
}
} // namespace

CCurveNodeMt::CCurveNodeMt(int commandId) : CNodeMt(commandId) {}

CCurveItem* CCurveNodeMt::SelectedItem() const
{
    const CTavrinDoc* document = GetActiveDocument();
    auto* item = document ? dynamic_cast<CCurveItem*>(document->GetActivePathItem()) : nullptr;
    return item && item->GetCurve() ? item : nullptr;
}

O2DCurve* CCurveNodeMt::SelectedCurve() const
{
    const CCurveItem* item = SelectedItem();
    return item ? item->GetCurve() : nullptr;
}

int CCurveNodeMt::GetSelectedNode() const
{
    const O2DCurve* curve = SelectedCurve();
    // An index kept from another item counts only where it names a node of this curve.
    if (!curve || m_selectedNode < 0 || m_selectedNode >= curve->GetPointCount()) return -1;
    return curve->IsOnCurve(m_selectedNode) ? m_selectedNode : -1;
}

// Transforms in floating point and rounds once at the end.
CPoint CCurveNodeMt::ToView(CPoint itemPoint) const
{
    O2DDblPoint p(itemPoint);
    if (const CTavrinView* view = GetActiveView()) view->GetObjectToViewTransform(SelectedItem()).ApplyTo(p);
    return CPoint(int(std::lround(p.x)), int(std::lround(p.y)));
}

// Goes from view to document units to pixels, then through the inverse of the item's world
// transform. Snapping has to come before that last step because it works on the pixel position.
// Hit tests pass false to test the place pointed at, and drags pass true. Without a view or item
// the view point comes back untransformed.
O2DDblPoint CCurveNodeMt::ToItem(CPoint viewPoint, bool snap) const
{
    O2DDblPoint p(viewPoint);
    CTavrinView* view = GetActiveView();
    const CCurveItem* item = SelectedItem();
    if (!view || !item) return p;
    view->GetViewToDocUnitsTransform().ApplyTo(p);
    CTavrinView::GetUnitsToPixelsTransform().ApplyTo(p);
    if (snap) view->GetConstrainMan().SnapPoint(p, false);
    O2DLtBase toItem;
    if (item->GetWorldTransform().GetInverse(toItem)) toItem.ApplyTo(p);
    return p;
}

// Converts the tolerance from view to item units, so a segment is equally easy to hit at any zoom.
double CCurveNodeMt::ItemTolerance() const
{
    const CTavrinView* view = GetActiveView();
    return view ? view->GetViewToObjectTransform(SelectedItem()).ApplyToLength(kSegmentTolerance) : kSegmentTolerance;
}

int CCurveNodeMt::HitNode(CPoint point) const
{
    const O2DCurve* curve = SelectedCurve();
    if (!curve) return -1;
    const int n = curve->GetPointCount();
    for (int i = 0; i < n; ++i) {
        // A closed curve repeats its first node as its last point; skipping the repeat means that
        // node is reported as index 0.
        if (!curve->IsOnCurve(i) || (curve->IsClosed() && i == n - 1)) continue;
        if (NodeBox(ToView(curve->GetPoint(i)), kNodeHitSize).PtInRect(point)) return i;
    }
    return -1;
}

// Looks only at the handles GetNeighbors returns around the selected node, the ones DrawFeedback
// shows. The result is an index into the real curve, translated through the map.
int CCurveNodeMt::HitHandle(CPoint point) const
{
    const O2DCurve* curve = SelectedCurve();
    const int node = GetSelectedNode();
    O2DCurve around;
    std::vector<int> map;
    if (node < 0 || curve->GetNeighbors(around, map, node, -1) < 0) return -1;
    for (int i = 0; i < around.GetPointCount(); ++i)
        if (!around.IsOnCurve(i) && NodeBox(ToView(around.GetPoint(i)), kHandleHitSize).PtInRect(point))
            return map[size_t(i)];
    return -1;
}

// Handles win over nodes and nodes over segments, so a handle lying on top of the outline can
// still be grabbed. Whatever misses all three is left to CNodeMt.
void CCurveNodeMt::OnHover(UINT flags, CPoint point)
{
    m_hoveredSegment = -1;
    const O2DCurve* curve = SelectedCurve();
    if (!curve) return CNodeMt::OnHover(flags, point);
    int mode = -1;
    if (HitHandle(point) >= 0) {
        mode = kModeOverHandle;
    } else if (HitNode(point) >= 0) {
        mode = kModeOverNode;
    } else if (const int segment = curve->HitTest(ToItem(point, false), ItemTolerance()); segment >= 0) {
        m_hoveredSegment = segment;
        // A segment is straight when the point after its start is already a node, and curved when
        // that point is a control point.
        mode = segment + 1 < curve->GetPointCount() && curve->IsOnCurve(segment + 1) ? kModeOverLine : kModeOverCurve;
    }
    if (mode < 0) return CNodeMt::OnHover(flags, point);
    CBaseMt::OnHover(flags, point);
    SetMode(mode);
}

// A straight segment has no control points to bend, so a press on one selects an item, as does a
// press that hits nothing.
void CCurveNodeMt::BeginTracking(UINT flags, CPoint point)
{
    OnHover(flags, point);
    switch (GetMode()) {
    case kModeOverNode: return BeginTrackingInMode(kModeDragNode, flags, point);
    case kModeOverCurve: return BeginTrackingInMode(kModeDragCurve, flags, point);
    case kModeOverHandle: return BeginTrackingInMode(kModeDragHandle, flags, point);
    default: return SelectItemAt(point);
    }
}

// Prepares the excerpt that Track changes. The hit is tested again at the press position, since
// the pointer may have moved before tracking began.
void CCurveNodeMt::OnBeginTrack()
{
    const O2DCurve* curve = SelectedCurve();
    if (!curve) return;
    const CPoint press = GetStartPoint();
    switch (GetMode()) {
    case kModeDragNode:
        m_selectedNode = HitNode(press);
        curve->GetNeighbors(m_copy, m_map, m_selectedNode, -1);
        m_draggedNodeInCopy = LastMapPosition(m_map, m_selectedNode);
        break;
    case kModeDragHandle:
        m_draggedHandle = HitHandle(press);
        curve->GetNeighbors(m_copy, m_map, GetSelectedNode(), -1);
        m_draggedNodeInCopy = LastMapPosition(m_map, m_selectedNode);
        if (m_draggedNodeInCopy < 0) m_draggedNodeInCopy = LastMapPosition(m_map, 0);
        m_draggedHandleInCopy = LastMapPosition(m_map, m_draggedHandle);
        break;
    case kModeDragCurve: {
        curve->GetNeighbors(m_copy, m_map, m_hoveredSegment, -1);
        m_segmentStartInCopy = -1;
        m_grabParameter = 0;
        CPoint grab;
        // HitTest runs on the copy, so the start index counts within m_copy. It also gives the
        // curve parameter of the grab, which stays fixed for the whole drag.
        m_segmentStartInCopy = m_copy.HitTest(ToItem(press, false), ItemTolerance(), &grab, &m_grabParameter);
        // Starting from the point on the curve, not the pointer, lets the first step also close
        // the small gap between them.
        m_lastDrag = grab;
        break;
    }
    default: break;
    }
}

// Moves both control points so that the curve point at t shifts by about the offset. Moving them
// by a*u and a*t shifts that point by a*3tu(t*t + u*u), hence the division by k. At t = 0.5, k is
// 0.375: an offset of 30 gives a = 80, each control point moves 40, and the curve point moves
// 0.375*40 + 0.375*40 = 30. The control point nearer the grab moves further.
void CCurveNodeMt::BendSegment(O2DCurve& curve, int start, float t, CSize offset)
{
    if (start < 0 || start + 2 >= curve.GetPointCount()) return;
    const double u = 1.0 - t;
    const double k = std::max(3.0 * t * u * (t * t + u * u), 1e-100);
    const double ax = std::trunc(offset.cx / k), ay = std::trunc(offset.cy / k);
    curve.SetPoint(start + 1, curve.GetPoint(start + 1) + CSize(int(std::trunc(ax * u)), int(std::trunc(ay * u))));
    curve.SetPoint(start + 2, curve.GetPoint(start + 2) + CSize(int(std::trunc(ax * t)), int(std::trunc(ay * t))));
}

// Changes only m_copy, so the document keeps its curve until EndTrack.
void CCurveNodeMt::Track(UINT)
{
    if (!SelectedCurve()) return;
    const O2DDblPoint p = ToItem(GetCurrentPoint(), true);
    const CPoint point(int(std::lround(p.x)), int(std::lround(p.y)));
    const int n = m_copy.GetPointCount();
    switch (GetMode()) {
    case kModeDragNode:
        if (m_draggedNodeInCopy >= 0 && m_draggedNodeInCopy < n) MoveCurveNode(m_copy, m_draggedNodeInCopy, point);
        break;
    case kModeDragHandle:
        if (m_draggedHandleInCopy >= 0 && m_draggedHandleInCopy < n) m_copy.SetPoint(m_draggedHandleInCopy, point);
        break;
    case kModeDragCurve:
        if (m_segmentStartInCopy < 0) break;
        // The control points already contain the earlier steps, so only the movement since the
        // last one is added.
        BendSegment(m_copy, m_segmentStartInCopy, m_grabParameter, point - m_lastDrag);
        m_lastDrag = point;
        break;
    default: break;
    }
}

// True when an end node of an open curve is dropped near the opposite end. At least three nodes
// are required, so a single segment can't be closed onto itself.
bool CCurveNodeMt::IsDroppedOnOtherEnd(CPoint point) const
{
    const O2DCurve* curve = SelectedCurve();
    const int node = GetSelectedNode(), last = curve ? curve->GetPointCount() - 1 : -1;
    if (!curve || curve->IsClosed() || curve->GetOnCurveCount() < 3 || (node != 0 && node != last)) return false;
    const CPoint other = curve->GetPoint(node == 0 ? last : 0);
    // The join box is 8 view pixels wide, measured in the item's units.
    const CTavrinView* view = GetActiveView();
    const double half = (view ? view->GetViewToObjectTransform(SelectedItem()).ApplyToLength(kNodeHitSize) : kNodeHitSize) / 2;
    return std::abs(point.x - other.x) <= half && std::abs(point.y - other.y) <= half;
}

void CCurveNodeMt::EndTrack(UINT flags)
{
    // Must run before the mode is cleared, because Track chooses what to move by the mode.
    Track(flags);
    CTavrinDoc* document = GetActiveDocument();
    const int mode = GetMode();
    SetMode(kModeNone);
    if (!document || !SelectedCurve()) return;
    const int n = m_copy.GetPointCount();
    if (mode == kModeDragNode && m_draggedNodeInCopy >= 0 && m_draggedNodeInCopy < n) {
        // Results are read out of the copy as plain points and then applied to the full curve
        // inside the edit.
        const CPoint dropped = m_copy.GetPoint(m_draggedNodeInCopy);
        const bool join = IsDroppedOnOtherEnd(dropped);
        const int node = GetSelectedNode();
        CommitPathEdit(*document, [this, join, node, dropped] {
            O2DCurve& curve = *SelectedCurve();
            if (join) {
                // Puts the node exactly on the other end before closing, as the drop may be off by
                // up to half the join box.
                curve.SetPoint(node, curve.GetPoint(node == 0 ? curve.GetPointCount() - 1 : 0));
                curve.AddClose();
            } else {
                MoveCurveNode(curve, node, dropped);
            }
        });
    } else if (mode == kModeDragHandle && m_draggedHandle >= 0 && m_draggedHandleInCopy >= 0 && m_draggedHandleInCopy < n) {
        const CPoint handle = m_copy.GetPoint(m_draggedHandleInCopy);
        CommitPathEdit(*document, [this, handle] { SelectedCurve()->SetPoint(m_draggedHandle, handle); });
    } else if (mode == kModeDragCurve && m_segmentStartInCopy >= 0 && m_segmentStartInCopy + 2 < n) {
        // The copy's indices mean nothing in the real curve, so both control points are mapped
        // back first.
        const int first = m_map[size_t(m_segmentStartInCopy + 1)], second = m_map[size_t(m_segmentStartInCopy + 2)];
        const CPoint c1 = m_copy.GetPoint(m_segmentStartInCopy + 1), c2 = m_copy.GetPoint(m_segmentStartInCopy + 2);
        CommitPathEdit(*document, [this, first, second, c1, c2] {
            SelectedCurve()->SetPoint(first, c1);
            SelectedCurve()->SetPoint(second, c2);
        });
    }
}

// Inserts a node where the segment was hit. Hovering again refreshes the mode, and the hit test
// then supplies the segment and the parameter t at which to split it.
void CCurveNodeMt::OnDoubleClickAction(CPoint point)
{
    OnHover(0, point);
    const int mode = GetMode();
    CTavrinDoc* document = GetActiveDocument();
    const O2DCurve* curve = SelectedCurve();
    if (!document || !curve || (mode != kModeOverItem && mode != kModeOverCurve && mode != kModeOverLine)) return;
    float t = 0;
    const int segment = curve->HitTest(ToItem(point, false), ItemTolerance(), nullptr, &t);
    if (segment < 0) return;
    CommitPathEdit(*document, [this, segment, t] {
        O2DCurve& edited = *SelectedCurve();
        const int node = edited.AppendNode(segment, t);
        // A control point after the new node means the split segment was curved, so the node is
        // made smooth to keep the bend flowing; on a straight line its type is left alone.
        if (node >= 0 && node + 1 < edited.GetPointCount() && !edited.IsOnCurve(node + 1))
            edited.ChangeOnCurveType(node, O2DCornerKind::Smooth);
    });
}

bool CCurveNodeMt::DeleteNode()
{
    CTavrinDoc* document = GetActiveDocument();
    const O2DCurve* curve = SelectedCurve();
    const int node = GetSelectedNode();
    // With two nodes left the curve is a single segment, so neither may go.
    if (!document || node < 0 || curve->GetOnCurveCount() == 2) return false;
    CommitPathEdit(*document, [this, node] { SelectedCurve()->RemoveOnCurvePoint(node); });
    // Removing points shifts the indices after them, so the old selection could name another node.
    m_selectedNode = -1;
    return true;
}

// Turns the curved segment after the selected node into a line by deleting its two control points.
// Where there is no such segment, the edit changes nothing but the method still returns true.
bool CCurveNodeMt::StraightenSegment()
{
    CTavrinDoc* document = GetActiveDocument();
    const int a = GetSelectedNode();
    if (!document || a < 0) return false;
    CommitPathEdit(*document, [this, a] {
        O2DCurve& curve = *SelectedCurve();
        const int n = curve.GetPointCount();
        auto isFirstControl = [&](int i) { return i >= 0 && i < n && curve.GetKind(i) == O2DPointType::Control1; };
        if (!curve.IsClosed() || (a != 0 && a != n - 1)) {
            if (a >= n - 1 || !isFirstControl(a + 1)) return;
            // Both ends of the segment become sharp where a curve continues beyond them, since a
            // smooth corner ties two handles and one is about to go. For a = 0 the control points
            // are 1 and 2, the far node is 3 and the next segment's handle is 4.
            if (a > 1 && curve.GetKind(a - 1) == O2DPointType::Control2) curve.ChangeOnCurveType(a, O2DCornerKind::Sharp);
            if (a < n - 5 && isFirstControl(a + 4)) curve.ChangeOnCurveType(a + 3, O2DCornerKind::Sharp);
            curve.DeleteNodes(a + 1, 2);
        } else if (isFirstControl(1)) {
            // First and last point are the same node on a closed curve, so the segment after
            // either one begins at index 0.
            curve.DeleteNodes(1, 2);
        }
    });
    return true;
}

bool CCurveNodeMt::SetCornerKind(int kind)
{
    CTavrinDoc* document = GetActiveDocument();
    const int node = GetSelectedNode();
    if (!document || node < 0) return false;
    int result = -1;
    // The lambda writes to a local by reference, so the edit has to run before CommitPathEdit
    // returns.
    CommitPathEdit(*document, [this, node, kind, &result] { result = SelectedCurve()->ChangeOnCurveType(node, kind); });
    // The change may return a different index for the node, and the selection follows it; a
    // negative result leaves the selection alone.
    if (result >= 0) m_selectedNode = result;
    return true;
}

bool CCurveNodeMt::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == kDeleteKey) DeleteNode();
    return true;
}

void CCurveNodeMt::FillContextToolbar()
{
    for (int id : {kDeleteNode, kStraightenLine, kSharpCorner, kSmoothCorner, kSymmetricCorner}) AddContextControl(id);
}

void CCurveNodeMt::DrawHandles(CDC* dc, const O2DCurve& curve) const
{
    const int n = curve.GetPointCount();
    for (int i = 0; i < n; ++i) {
        const int kind = curve.GetKind(i);
        // Control1 belongs to the node before it and Control2 to the node after it; nodes give -1
        // and are skipped.
        const int other = kind == O2DPointType::Control1 ? i - 1 : kind == O2DPointType::Control2 ? i + 1 : -1;
        if (other < 0 || other >= n) continue;
        const CPoint line[] = {ToView(curve.GetPoint(other)), ToView(curve.GetPoint(i))};
        DrawXorPolyline(dc, line, false);
        const CRect box = NodeBox(line[1], kBoxDrawSize);
        const CPoint corners[] = {box.TopLeft(), CPoint(box.right, box.top), box.BottomRight(), CPoint(box.left, box.bottom)};
        DrawXorPolyline(dc, corners, true);
    }
}

// During a drag only the changed copy is drawn. Otherwise each node gets a box, and the selected
// one gets its handles and a grey fill.
void CCurveNodeMt::DrawFeedback(CDC* dc)
{
    const O2DCurve* curve = SelectedCurve();
    const CTavrinView* view = GetActiveView();
    if (!dc || !curve || !view) return;
    const int mode = GetMode();
    if (IsTracking() && (mode == kModeDragNode || mode == kModeDragHandle || mode == kModeDragCurve)) {
        DrawHandles(dc, m_copy);
        O2DArrayPoint outline;
        const O2DLtPlanar toView = view->GetObjectToViewTransform(SelectedItem());
        m_copy.Expand(outline, &toView, -1, 0, 64);
        DrawXorPolyline(dc, outline, false);
        return;
    }
    const int selected = GetSelectedNode();
    const int n = curve->GetPointCount();
    for (int i = 0; i < n; ++i) {
        // XOR drawing cancels itself when repeated, so a last point lying on the first must not
        // get a second box. The selected node is filled separately below.
        if (!curve->IsOnCurve(i) || i == selected || (n > 1 && i == n - 1 && curve->GetPoint(0) == curve->GetPoint(i)))
            continue;
        const CRect box = NodeBox(ToView(curve->GetPoint(i)), kBoxDrawSize);
        const CPoint corners[] = {box.TopLeft(), CPoint(box.right, box.top), box.BottomRight(), CPoint(box.left, box.bottom)};
        DrawXorPolyline(dc, corners, true);
    }
    if (selected < 0) return;
    O2DCurve around;
    std::vector<int> map;
    if (curve->GetNeighbors(around, map, selected, -1) >= 0) DrawHandles(dc, around);
    CBrush grey(kNodeGrey);
    CBrush* old = dc->SelectObject(&grey);
    const CRect box = NodeBox(ToView(curve->GetPoint(selected)), kBoxDrawSize);
    dc->PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
    // Restores the old brush before grey is destroyed, so the device context never holds a deleted
    // one.
    dc->SelectObject(old);
}

// Straight segments keep the arrow, matching BeginTracking, which starts no drag on them.
bool CCurveNodeMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeOverNode: case kModeOverHandle: case kModeDragNode: case kModeDragHandle: cursor = Qt::CrossCursor; break;
    case kModeOverCurve: case kModeDragCurve: cursor = Qt::PointingHandCursor; break;
    default: cursor = Qt::ArrowCursor; break;
    }
    return true;
}
