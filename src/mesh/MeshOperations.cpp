// Hit tests for curve and patch points, the insertion target, and adding and deleting lines.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"
#include "src/mesh/MeshPatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kCurveHitPixels = 4;

O2DDblPoint ToUnitPoint(CPoint p, const CRect& r)
{
    return {double(p.x - r.left) / r.Width(), double(p.y - r.top) / r.Height()};
}
} // namespace

std::optional<CMesh_Target> CMesh::HitTestCurve(CPoint point) const
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return std::nullopt;
    const O2DDblPoint p = ToUnitPoint(point, view);
    const double d = std::hypot(kCurveHitPixels / view.Height(), kCurveHitPixels / view.Width());
    std::optional<CMesh_Target> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (CMesh_Node* node : m_net.AllNodes()) {
        if (!node->Junction) continue;
        for (int direction : {int(MeshDir::Right), int(MeshDir::Down)}) {
            CMesh_Curve curve;
            double t = 0;
            if (!curve.FromNode(node, direction) || !curve.HitTest(p, d, t) || !curve.NearestParameter(p, t, 1e-8, 50))
                continue;
            const double distance = curve.Evaluate(t).Distance(p);
            if (distance < best) {
                best = distance;
                nearest = CMesh_Target::OnCurve(node, direction, std::clamp(t, 1e-6, 1 - 1e-6));
            }
        }
    }
    return best <= d ? nearest : std::nullopt;
}

std::optional<CMesh_Target> CMesh::HitTestPatch(CPoint point) const
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return std::nullopt;
    const O2DDblPoint p = ToUnitPoint(point, view);
    const double tolerance = std::min(0.5 / view.Height(), 0.5 / view.Width());
    for (CMesh_Node* node : m_net.AllNodes()) {
        CMesh_Patch patch;
        double u = 0, v = 0;
        if (node->Junction && patch.FromNode(node, MeshDir::Right) && patch.Locate(p, tolerance, u, v))
            return CMesh_Target::InPatch(node, MeshDir::Right, u, v);
    }
    return std::nullopt;
}

void CMesh::SetTarget(const CMesh_Target& target)
{
    DeselectAll();
    m_target = target;
}

void CMesh::UpdateTarget(CPoint point)
{
    DeselectAll();
    m_target = HitTestPatch(point);
}

void CMesh::InsertAtTarget()
{
    if (!m_target) return;
    const CMesh_Target target = *std::exchange(m_target, std::nullopt);
    m_hot = {};
    if (target.IsOnCurve())
        m_net.InsertLine(target.GetJunction(), target.GetDirection(), target.U());
    else
        m_net.InsertCross(target.GetJunction(), target.GetDirection(), target.U(), target.V());
    m_changed = true;
    NotifyIfChanged();
}

bool CMesh::MayDelete(const CMesh_Node* node) const
{
    return node->Junction && (!IsCorner(node) || (!IsBorderFixed() && !HasNoSecondJunction(node)));
}

bool CMesh::CanDeleteSelected() const
{
    if (m_target) return !m_target->IsOnCurve() || CanRemoveLine(m_target->GetJunction(), m_target->GetDirection());
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes();
    return std::any_of(nodes.begin(), nodes.end(),
                       [this](const CMesh_Node* node) { return node->IsSelected() && (!node->Junction || MayDelete(node)); });
}

void CMesh::DeleteSelected()
{
    if (m_target) {
        if (!CanDeleteSelected()) return;
        const CMesh_Target target = *std::exchange(m_target, std::nullopt);
        if (target.IsOnCurve()) {
            m_net.RemoveLine(target.GetJunction(), target.GetDirection());
            m_changed = true;
        }
        return NotifyIfChanged();
    }
    // Selected nodes that must stay are deselected. Each pass removes the lines of one junction, which changes the net: walk again.
    for (bool removed = true; removed;) {
        removed = false;
        for (CMesh_Node* node : m_net.AllNodes()) {
            if (!node->IsSelected()) continue;
            node->State &= ~MeshHandle::kSelected;
            if (!MayDelete(node)) continue;
            RemoveNodeLines(node);
            m_changed = removed = true;
            break;
        }
    }
    NotifyIfChanged();
}
