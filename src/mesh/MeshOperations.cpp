// Hit tests for curve and patch points, the insertion target, and adding and deleting lines.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"
#include "src/mesh/MeshPatch.h"

#include "platform/ui/view/OUITransformQuad.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Applied per axis, so a node is hit within a square: an offset of (4, 4) hits, (5, 0) does not.
constexpr int kHitPixels = 4;
constexpr double kCurveHitPixels = 4;

bool Within(CPoint a, CPoint b)
{
    return std::abs(a.x - b.x) <= kHitPixels && std::abs(a.y - b.y) <= kHitPixels;
}

O2DDblPoint ToUnitPoint(CPoint p, const CRect& r)
{
    // Maps the view to 0..1 on both axes: in a view 200 wide that starts at 10, x = 60 gives 0.25.
    // The rectangle must not be empty, which the callers test first.
    return {double(p.x - r.left) / r.Width(), double(p.y - r.top) / r.Height()};
}
} // namespace

std::unique_ptr<CMesh_Item> CMesh::HitTest(CPoint point) const
{
    if (m_quadMode) {
        std::unique_ptr<CMesh_Item> quad = HitQuad(point);
        return quad ? std::move(quad) : std::make_unique<CMesh_ItemNothing>(const_cast<CMesh*>(this));
    }
    // The order decides what wins where things overlap: the target comes first, and nodes come
    // before curves because junctions lie on the ends of their curves.
    if (std::unique_ptr<CMesh_Item> target = HitTarget(point)) return target;
    if (std::unique_ptr<CMesh_Item> node = HitTestNode(point, true)) return node;
    if (std::unique_ptr<CMesh_Item> curve = HitTestCurve(point)) return curve;
    return std::make_unique<CMesh_ItemNothing>(const_cast<CMesh*>(this));
}

CMesh_Node* CMesh::FindNode(CPoint point, bool selectedControls) const
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return nullptr;
    // The first node within reach in AllNodes order wins, not the nearest. Control points take
    // part only when they are selected and the caller asks for them.
    for (CMesh_Node* node : m_net.AllNodes())
        if ((node->Junction || (selectedControls && node->IsSelected())) && Within(CMesh_Item::ToView(node->Pt, view), point))
            return node;
    return nullptr;
}

std::unique_ptr<CMesh_Item> CMesh::HitTestNode(CPoint point, bool selectedControls) const
{
    CMesh_Node* node = FindNode(point, selectedControls);
    return node ? NewNodeItem(const_cast<CMesh*>(this), node) : nullptr;
}

std::unique_ptr<CMesh_ItemCurvePt> CMesh::HitTestCurve(CPoint point) const
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return nullptr;
    const O2DDblPoint p = ToUnitPoint(point, view);
    // The reach in unit coordinates is the diagonal of a box of 4 by 4 pixels: in a view 400 wide
    // and 200 high it is hypot(0.02, 0.01), about 0.022.
    const double d = std::hypot(kCurveHitPixels / view.Height(), kCurveHitPixels / view.Width());
    CMesh_Node* nearest = nullptr;
    int nearestDirection = 0;
    double best = std::numeric_limits<double>::infinity(), bestT = 0;
    for (CMesh_Node* node : m_net.AllNodes()) {
        if (!node->Junction) continue;
        // Right and down are enough: the curves to the left and above are tried from the junctions
        // at their other ends.
        for (int direction : {int(MeshDir::Right), int(MeshDir::Down)}) {
            CMesh_Curve curve;
            double t = 0;
            if (!curve.FromNode(node, direction) || !curve.HitTest(p, d, t) || !curve.NearestParameter(p, t, 1e-8, 50))
                continue;
            const double distance = curve.Evaluate(t).Distance(p);
            if (distance < best) {
                best = distance;
                nearest = node;
                nearestDirection = direction;
                // Keeps the point off the two ends, where a cut would fall on an existing
                // junction. The distance was measured before this clamping.
                bestT = std::clamp(t, 1e-6, 1 - 1e-6);
            }
        }
    }
    if (!nearest || best > d) return nullptr;
    auto* self = const_cast<CMesh*>(this);
    return std::make_unique<CMesh_ItemCurvePt>(std::make_unique<CMesh_ItemCurve>(self, nearest, nearestDirection), bestT);
}

std::unique_ptr<CMesh_ItemPatchPt> CMesh::HitTestPatch(CPoint point) const
{
    const CRect view = GetViewRect();
    if (view.IsRectEmpty()) return nullptr;
    const O2DDblPoint p = ToUnitPoint(point, view);
    // Half a pixel, on the axis where it is the smaller fraction: a view of 400 by 200 gives
    // min(0.0025, 0.00125) = 0.00125.
    const double tolerance = std::min(0.5 / view.Height(), 0.5 / view.Width());
    for (CMesh_Node* node : m_net.AllNodes()) {
        CMesh_Patch patch;
        double u = 0, v = 0;
        if (node->Junction && patch.FromNode(node, MeshDir::Right) && patch.Locate(p, tolerance, u, v)) {
            auto* self = const_cast<CMesh*>(this);
            return std::make_unique<CMesh_ItemPatchPt>(std::make_unique<CMesh_ItemPatch>(self, node, MeshDir::Right), u, v);
        }
    }
    return nullptr;
}

std::unique_ptr<CMesh_Item> CMesh::HitTarget(CPoint point) const
{
    const CRect view = GetViewRect();
    if (!m_target || view.IsRectEmpty() || !Within(CMesh_Item::ToView(m_target->GetPoint(), view), point)) return nullptr;
    // A copy, so the caller's item does not depend on how long m_target lives.
    return m_target->Clone();
}

std::unique_ptr<CMesh_Item> CMesh::HitQuad(CPoint point) const
{
    // Must come before GetState, which is read for the outcome at this point. The quad's state
    // changes although the method is const.
    m_quad->UpdateStateForMouseDown(DocToView(), point, false);
    if (m_quad->GetState() == OUITransformQuad::State::None) return nullptr;
    return std::make_unique<CMesh_ItemQuad>(const_cast<CMesh*>(this), m_quad.get());
}

void CMesh::SetTarget(std::unique_ptr<CMesh_ItemPt> point)
{
    DeselectAll();
    DropTarget();
    if (!point) return;
    m_target = std::make_unique<CMesh_ItemTarget>(std::move(point));
    SwitchHot();
    DrawItemXor(m_target.get(), false);
    SwitchHot();
}

void CMesh::DropTarget()
{
    if (!m_target) return;
    SwitchHot();
    // Drawing the item a second time in XOR mode removes it from the view, so this must come
    // before the reset.
    DrawItemXor(m_target.get(), false);
    SwitchHot();
    m_target.reset();
}

void CMesh::UpdateTarget(CPoint point)
{
    // A point outside the patches gives null, which removes the old target and still clears the
    // selection.
    SetTarget(HitTestPatch(point));
}

void CMesh::InsertAtTarget()
{
    if (!m_target || m_quadMode) return;
    RedrawAll();
    // Moved out before the net changes, so m_target is already null, while the point item stays
    // usable until the end of the method.
    const std::unique_ptr<CMesh_ItemTarget> target = std::move(m_target);
    const CMesh_ItemPt& point = target->GetPointItem();
    if (target->IsOnCurve()) {
        const auto& curvePoint = static_cast<const CMesh_ItemCurvePt&>(point);
        m_net.InsertLine(curvePoint.GetCurve().GetNode(), curvePoint.GetCurve().GetDirection(), curvePoint.GetT());
    } else {
        const auto& patchPoint = static_cast<const CMesh_ItemPatchPt&>(point);
        m_net.InsertCross(patchPoint.GetPatch().GetNode(), patchPoint.GetPatch().GetDirection(), patchPoint.GetU(),
                          patchPoint.GetV());
    }
    RedrawAll();
    m_changed = true;
    // A click's release tells of the change.
    if (!m_pressed) NotifyIfChanged();
}

bool CMesh::MayDelete(const CMesh_Node* node) const
{
    // A junction that is not a corner passes at once; a corner also needs IsBorderFixed and
    // HasNoSecondJunction to be false. Control points fail.
    return node->Junction && (!IsCorner(node) || (!IsBorderFixed() && !HasNoSecondJunction(node)));
}

bool CMesh::CanDeleteSelected() const
{
    if (m_quadMode) return false;
    if (m_target) {
        // Deleting a target inside a patch only drops the target, so no line has to be removable.
        if (!m_target->IsOnCurve()) return true;
        const CMesh_ItemCurve& curve = static_cast<const CMesh_ItemCurvePt&>(m_target->GetPointItem()).GetCurve();
        return CanRemoveLine(curve.GetNode(), curve.GetDirection());
    }
    const std::vector<CMesh_Node*> nodes = m_net.AllNodes();
    return std::any_of(nodes.begin(), nodes.end(),
                       [this](const CMesh_Node* node) { return node->IsSelected() && (!node->Junction || MayDelete(node)); });
}

void CMesh::DeleteSelected()
{
    // A target whose line must stay blocks the whole command; the selected nodes are looked at
    // only when there is no target.
    if (m_quadMode || (m_target && !CanDeleteSelected())) return;
    RedrawAll();
    if (const std::unique_ptr<CMesh_ItemTarget> target = std::move(m_target)) {
        if (target->IsOnCurve()) {
            // The target's counted curve keeps its junction alive while the line goes.
            const CMesh_ItemCurve curve = static_cast<const CMesh_ItemCurvePt&>(target->GetPointItem()).GetCurve();
            m_net.RemoveLine(curve.GetNode(), curve.GetDirection());
            m_changed = true;
        }
    } else {
        // Selected nodes that must stay are deselected. Each pass removes the lines of one
        // junction, which changes the net: walk again.
        for (bool removed = true; removed;) {
            removed = false;
            for (CMesh_Node* node : m_net.AllNodes()) {
                if (!node->IsSelected()) continue;
                // Cleared before the test, so a node that must stay is passed over in the next
                // walk and the passes come to an end.
                node->State &= ~MeshHandle::kSelected;
                if (!MayDelete(node)) continue;
                RemoveNodeLines(node);
                m_changed = removed = true;
                // The list holds uncounted pointers, some of which may now point to deleted nodes,
                // so it must not be used further.
                break;
            }
        }
    }
    RedrawAll();
    NotifyIfChanged();
}
