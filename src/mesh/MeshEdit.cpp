// Position rules, the reset to a grid and the press-drag-release editing of a mesh.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr UINT kShift = 0x4;
constexpr UINT kEscape = 27;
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

CMesh_Node* CMesh::HitTestNode(CPoint point) const
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return nullptr;
    for (CMesh_Node* node : m_net.AllNodes()) {
        if (!node->Junction) continue;
        const CPoint at = Mapped(node->Pt, view);
        if (std::abs(at.x - point.x) <= kHitPixels && std::abs(at.y - point.y) <= kHitPixels) return node;
    }
    return nullptr;
}

O2DDblPoint CMesh::ToUnit(CPoint offset) const
{
    const CRect view = GetViewRect();
    return {double(offset.x) / view.Width(), double(offset.y) / view.Height()};
}

void CMesh::OnLButtonDown(UINT flags, CPoint point)
{
    if (!IsEditable()) return;
    CMesh_Node* hit = HitTestNode(point);
    if (!hit) return;
    if (flags & kShift) {
        hit->State ^= MeshHandle::kSelected;
    } else if (!hit->IsSelected()) {
        DeselectAll();
        hit->State |= MeshHandle::kSelected;
    }
    // Every selected junction moves with its own handles.
    m_dragged.clear();
    m_dragStarts.clear();
    for (CMesh_Node* node : m_net.AllNodes()) {
        if (!node->Junction || !node->IsSelected()) continue;
        const bool corner = !node->GetNeighbour(MeshDir::Left) + !node->GetNeighbour(MeshDir::Right) +
                                !node->GetNeighbour(MeshDir::Up) + !node->GetNeighbour(MeshDir::Down) ==
                            2;
        if (corner && IsBorderFixed()) continue;
        m_dragged.push_back(node);
        for (int d : MeshDir::kStoredOrder)
            if (CMesh_Node* handle = node->ControlNeighbour(d)) m_dragged.push_back(handle);
    }
    for (CMesh_Node* node : m_dragged) m_dragStarts.push_back(node->Pt);
    m_backup.CopyFrom(m_net);
    m_pressPoint = point;
    m_pressed = true;
    m_moved = false;
    m_changed = false;
}

void CMesh::OnMouseMove(UINT, CPoint point)
{
    if (!IsEditable() || !m_pressed) return;
    m_moved = true;
    const O2DDblPoint offset = ToUnit(CPoint(point.x - m_pressPoint.x, point.y - m_pressPoint.y));
    for (size_t i = 0; i < m_dragged.size(); ++i) MoveNode(m_dragged[i], m_dragStarts[i] + offset);
}

void CMesh::OnLButtonUp(UINT, CPoint)
{
    if (!IsEditable() || !m_pressed) return;
    m_pressed = false;
    m_dragged.clear();
    if (m_changed) {
        m_changed = false;
        OnChanged();
    }
}

void CMesh::CancelPress()
{
    if (!m_pressed) return;
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes(), saved = m_backup.AllNodes();
    for (size_t i = 0; i < nodes.size() && i < saved.size(); ++i) nodes[i]->Pt = saved[i]->Pt;
    m_pressed = false;
    m_dragged.clear();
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
    return 0;
}
