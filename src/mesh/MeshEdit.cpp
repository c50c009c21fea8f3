// Position rules, the reset to a grid and the press-drag-release editing of a mesh.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr UINT kShift = 0x4;
constexpr UINT kEscape = 27;
constexpr UINT kDelete = 46;
constexpr int kHitPixels = 4;
constexpr DWORD kRepeatBits = 0xC000; // previous key state and transition state

CPoint Mapped(O2DDblPoint p, const CRect& r)
{
    return O2DDblPoint(r.left + p.x * r.Width(), r.top + p.y * r.Height()).Round();
}
} // namespace

void CMesh::SetNodePosition(CMesh_Node* node, O2DDblPoint point)
{
    if (node->Junction && IsBorderFixed()) {
        const auto place = [&](double& value, int before, int after) {
            if (!node->GetNeighbour(before))
                value = 0;
            else if (!node->GetNeighbour(after))
                value = 1;
            else
                value = std::clamp(value, 0.0, 1.0);
        };
        place(point.x, MeshDir::Left, MeshDir::Right);
        place(point.y, MeshDir::Up, MeshDir::Down);
    }
    node->Pt = point;
    m_changed = true;
}

void CMesh::MoveNode(CMesh_Node* node, O2DDblPoint point)
{
    SetNodePosition(node, point);
    if (node->Junction) return;
    CMesh_Node* junction = node->AdjacentJunction();
    CMesh_Node* opposite = node->OppositeControl();
    if (!junction || !opposite) return;
    const O2DDblPoint j = junction->Pt, k = node->Pt;
    switch (junction->HandleType()) {
    case MeshHandle::Symmetric: SetNodePosition(opposite, j - (k - j)); break;
    case MeshHandle::Smooth: {
        const double length = k.Distance(j);
        if (length > 0) SetNodePosition(opposite, j - (k - j) * (opposite->Pt.Distance(j) / length));
        break;
    }
    default: break;
    }
}

void CMesh::Reset()
{
    const int rows = m_net.GetRowCount(), columns = m_net.GetColumnCount();
    if (rows < 1 || columns < 1) return;
    // Summed step by step, row by row.
    double y = 0;
    for (CMesh_Node* start = m_net.GetHead(); start; start = start->NextJunction(MeshDir::Down), y += 1.0 / rows) {
        double x = 0;
        for (CMesh_Node* node = start; node; node = node->NextJunction(MeshDir::Right), x += 1.0 / columns) {
            node->Pt = {x, y};
            node->State &= ~DWORD(0x7);
        }
    }
    for (int d : {int(MeshDir::Right), int(MeshDir::Down)})
        for (CMesh_Node* node : m_net.AllNodes()) {
            CMesh_Curve curve;
            if (!node->Junction || !curve.FromNode(node, d)) continue;
            const O2DDblPoint a = curve.First(), b = curve.Last();
            curve.SetCubic(a, a + (b - a) * (1.0 / 3.0), b - (b - a) * (1.0 / 3.0), b);
            curve.ApplyToNet(m_net, node, d);
        }
    DeselectAll();
    OnChanged();
}

void CMesh::DeselectAll()
{
    for (CMesh_Node* node : m_net.AllNodes()) node->State &= ~MeshHandle::kSelected;
}

void CMesh::SelectJunction(CMesh_Node* junction, bool select)
{
    const auto mark = [select](CMesh_Node* node) {
        node->State = select ? node->State | MeshHandle::kSelected : node->State & ~MeshHandle::kSelected;
    };
    mark(junction);
    for (int d : MeshDir::kStoredOrder) {
        CMesh_Node* first = junction->ControlNeighbour(d);
        if (!first) continue;
        const CMesh_Node* far = junction->NextJunction(d);
        if (!select && far && far->IsSelected()) continue; // its handles stay shown
        mark(first);
        if (CMesh_Node* second = first->ControlNeighbour(d)) mark(second);
    }
}

bool CMesh::AnySelected() const
{
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes();
    return std::any_of(nodes.begin(), nodes.end(), [](const CMesh_Node* node) { return node->IsSelected(); });
}

CMesh_Node* CMesh::HitTestNode(CPoint point, bool selectedControls) const
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return nullptr;
    for (CMesh_Node* node : m_net.AllNodes()) {
        if (!node->Junction && !(selectedControls && node->IsSelected())) continue;
        const CPoint at = Mapped(node->Pt, view);
        if (std::abs(at.x - point.x) <= kHitPixels && std::abs(at.y - point.y) <= kHitPixels) return node;
    }
    return nullptr;
}

bool CMesh::HitsTarget(CPoint point) const
{
    const CRect view = GetViewRect();
    if (!m_target || view.IsRectEmpty()) return false;
    const CPoint at = Mapped(m_target->GetPoint(), view);
    return std::abs(at.x - point.x) <= kHitPixels && std::abs(at.y - point.y) <= kHitPixels;
}

O2DDblPoint CMesh::ToUnit(CPoint offset) const
{
    const CRect view = GetViewRect();
    return {double(offset.x) / view.Width(), double(offset.y) / view.Height()};
}

std::optional<CRect> CMesh::GetBand() const
{
    if (!m_pressed || !m_moved || m_press != Press::Band) return std::nullopt;
    return CRect(m_pressPoint.x, m_pressPoint.y, m_bandEnd.x, m_bandEnd.y);
}

CMesh_Hit CMesh::HitTest(CPoint point) const
{
    if (HitsTarget(point)) return CMesh_Hit::OnTarget();
    if (CMesh_Node* node = HitTestNode(point, true)) return CMesh_Hit::OnNode(node);
    if (const std::optional<CMesh_Target> curvePoint = HitTestCurve(point)) return CMesh_Hit::OnCurve(*curvePoint);
    return {};
}

void CMesh::PressNode(UINT flags, CMesh_Node* hit)
{
    m_press = Press::Nodes;
    if (!hit->Junction) {
        m_dragged.push_back(hit);
        return;
    }
    if (flags & kShift) {
        SelectJunction(hit, !hit->IsSelected());
    } else if (!hit->IsSelected()) {
        DeselectAll();
        SelectJunction(hit, true);
    }
    // Every selected junction moves with its own handles.
    for (CMesh_Node* node : m_net.AllNodes()) {
        if (!node->Junction || !node->IsSelected() || (IsCorner(node) && IsBorderFixed())) continue;
        m_dragged.push_back(node);
        for (int d : MeshDir::kStoredOrder)
            if (CMesh_Node* handle = node->ControlNeighbour(d)) m_dragged.push_back(handle);
    }
}

void CMesh::OnLButtonDown(UINT flags, CPoint point)
{
    if (!IsEditable() || m_pressed) return;
    m_dragged.clear();
    m_dragStarts.clear();
    m_curvePoint.reset();
    const CMesh_Hit hit = HitTest(point);
    if (hit.GetKind() != CMesh_Hit::Target) DropTarget();
    switch (hit.GetKind()) {
    case CMesh_Hit::Target: m_press = Press::Target; break;
    case CMesh_Hit::Node: PressNode(flags, hit.GetNode()); break;
    case CMesh_Hit::CurvePoint:
        m_press = Press::CurvePoint;
        m_curvePoint = *hit.GetCurvePoint();
        for (CMesh_Node* control = m_curvePoint->GetJunction()->ControlNeighbour(m_curvePoint->GetDirection()); control;
             control = control->ControlNeighbour(m_curvePoint->GetDirection()))
            m_dragged.push_back(control);
        break;
    case CMesh_Hit::Nothing: m_press = Press::Band; break;
    }
    for (CMesh_Node* node : m_dragged) m_dragStarts.push_back(node->Pt);
    m_backup.CopyFrom(m_net);
    m_pressPoint = m_bandEnd = point;
    m_pressed = true;
    m_moved = false;
    m_changed = false;
}

void CMesh::DragCurvePoint(O2DDblPoint offset)
{
    if (m_dragged.size() != 2) return; // a straight curve does not bend
    const auto [first, second] = HandleShiftsForPoint(m_curvePoint->U(), offset);
    MoveNode(m_dragged[0], m_dragStarts[0] + first);
    MoveNode(m_dragged[1], m_dragStarts[1] + second);
}

void CMesh::OnMouseMove(UINT, CPoint point)
{
    if (!IsEditable() || !m_pressed) return;
    m_moved = true;
    const O2DDblPoint offset = ToUnit(CPoint(point.x - m_pressPoint.x, point.y - m_pressPoint.y));
    switch (m_press) {
    case Press::Nodes:
        for (size_t i = 0; i < m_dragged.size(); ++i) MoveNode(m_dragged[i], m_dragStarts[i] + offset);
        break;
    case Press::CurvePoint: DragCurvePoint(offset); break;
    case Press::Band: m_bandEnd = point; break;
    case Press::Target: break;
    }
}

void CMesh::SelectBand(UINT flags)
{
    const CRect view = GetViewRect();
    CRect band(m_pressPoint.x, m_pressPoint.y, m_bandEnd.x, m_bandEnd.y);
    band.NormalizeRect();
    DropTarget();
    if (!(flags & kShift)) DeselectAll();
    if (view.IsRectEmpty()) return;
    for (CMesh_Node* node : m_net.AllNodes()) {
        const CPoint at = Mapped(node->Pt, view);
        if (node->Junction && at.x >= band.left && at.x < band.right && at.y >= band.top && at.y < band.bottom)
            SelectJunction(node, true);
    }
}

void CMesh::OnLButtonUp(UINT flags, CPoint point)
{
    if (!IsEditable() || !m_pressed) return;
    m_pressed = false;
    if (m_moved) {
        m_bandEnd = point;
        if (m_press == Press::Band) SelectBand(flags);
    } else if (m_press == Press::Target) {
        InsertAtTarget();
    } else if (m_press == Press::CurvePoint) {
        SetTarget(*m_curvePoint);
    } else if (m_press == Press::Band) {
        UpdateTarget(m_pressPoint);
    }
    m_dragged.clear();
    m_curvePoint.reset();
    NotifyIfChanged();
}

void CMesh::NotifyIfChanged()
{
    if (!m_changed) return;
    m_changed = false;
    OnChanged();
}

void CMesh::CancelPress()
{
    if (!m_pressed) return;
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes(), saved = m_backup.AllNodes();
    for (size_t i = 0; i < nodes.size() && i < saved.size(); ++i) nodes[i]->Pt = saved[i]->Pt;
    m_pressed = false;
    m_dragged.clear();
    m_curvePoint.reset();
    m_changed = false;
}

int CMesh::OnKeyDown(UINT key, UINT, UINT flags)
{
    const DWORD repeat = flags & kRepeatBits;
    if (repeat != 0 && repeat != kRepeatBits) return 0; // an auto-repeated key-down
    if (key == kEscape) {
        CancelPress();
        return 1;
    }
    if (key == kDelete) {
        // The press holds nodes the deletion could free.
        if (!m_pressed) DeleteSelected();
        return 1;
    }
    return 0;
}
