// Items of curves and patches, points on them and the insertion target.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"
#include "src/mesh/MeshItemKinds.h"
#include "src/mesh/MeshPatch.h"

#include <cmath>

namespace {
// Names curves and patches by a junction and a direction, places points on them by parameter, and
// wraps such a point as the insertion target. No geometry is kept: GetRect and GetPoint rebuild
// the curve or patch from the net at each call, so items follow nodes that have moved. A drag of a
// curve point needs BeginDrag first, since Drag adds its offset to the control positions stored
// there. Points and the target own the item they refer to, and copying them copies it too.
constexpr double kSameParameter = 1e-100;
}

// --- Curve and patch ---

CMesh_ItemVariate::CMesh_ItemVariate(CMesh* mesh, CMesh_Node* node, int direction)
    : CMesh_Item(mesh), m_node(node), m_direction(direction)
{
    m_node->AddRef();
}

// Delegates to the main constructor so that the copy takes its own reference on the junction; a
// memberwise copy would leave two destructors releasing one count.
CMesh_ItemVariate::CMesh_ItemVariate(const CMesh_ItemVariate& other)
    : CMesh_ItemVariate(other.m_mesh, other.m_node, other.m_direction)
{
}

CMesh_ItemVariate::~CMesh_ItemVariate()
{
    m_node->Release();
}

bool CMesh_ItemVariate::IsEqual(const CMesh_Item& other) const
{
    const auto* variate = dynamic_cast<const CMesh_ItemVariate*>(&other);
    // The cast accepts curves and patches alike, so the kind tells apart the two that share a
    // junction and a direction. A curve named from its other end has another m_node and counts as
    // different.
    return variate && variate->GetKind() == GetKind() && variate->m_node == m_node && variate->m_direction == m_direction;
}

CRect CMesh_ItemCurve::GetRect(const CRect& view) const
{
    CMesh_Curve curve;
    if (view.IsRectEmpty() || !curve.FromNode(m_node, m_direction)) return {};
    const O2DDblRect r = curve.TightBounds(1e-6);
    const CPoint a = ToView({r.left, r.top}, view), b = ToView({r.right, r.bottom}, view);
    // The right and bottom of a rect are exclusive: a level curve with both corners on pixel row
    // 40 gets 40 to 41 instead of an empty rect.
    return {a.x, a.y, b.x + 1, b.y + 1};
}

CMesh_Node* CMesh_ItemCurve::SecondControl() const
{
    CMesh_Node* first = FirstControl();
    return first ? first->ControlNeighbour(m_direction) : nullptr;
}

// --- Curve point ---

CMesh_ItemCurvePt::CMesh_ItemCurvePt(std::unique_ptr<CMesh_ItemCurve> curve, double t)
    : CMesh_ItemPt(curve->GetMesh()), m_curve(std::move(curve)), m_t(t)
{
}

CMesh_ItemCurvePt::CMesh_ItemCurvePt(const CMesh_ItemCurvePt& other)
    : CMesh_ItemPt(other.m_mesh), m_curve(std::make_unique<CMesh_ItemCurve>(*other.m_curve)), m_t(other.m_t),
      m_start1(other.m_start1), m_start2(other.m_start2)
{
}

bool CMesh_ItemCurvePt::IsEqual(const CMesh_Item& other) const
{
    const auto* point = dynamic_cast<const CMesh_ItemCurvePt*>(&other);
    // The tolerance is far below the spacing of doubles (about 1e-16 near 0.5), so ordinary
    // parameters match only when identical.
    return point && point->m_curve->IsEqual(*m_curve) && std::abs(point->m_t - m_t) < kSameParameter;
}

CRect CMesh_ItemCurvePt::GetRect(const CRect& view) const
{
    return view.IsRectEmpty() ? CRect() : SquareAround(ToView(GetPoint(), view));
}

std::unique_ptr<CMesh_Item> CMesh_ItemCurvePt::GetAffected(int mode) const
{
    CMesh_Node* controls[2] = {m_curve->FirstControl(), m_curve->SecondControl()};
    if (!controls[1]) return CMesh_Item::GetAffected(mode);
    CMesh_Node* ends[2] = {m_curve->GetNode(), m_curve->EndJunction()};
    const int direction = m_curve->GetDirection();
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    for (int i = 0; i < 2; ++i) {
        CMesh_Node* junction = ends[i];
        group->Add(NewNodeItem(m_mesh, controls[i]));
        if (!junction) continue;
        group->Add(std::make_unique<CMesh_ItemTangent>(m_mesh, junction, controls[i]));
        // A sharp junction ends the spread here; otherwise its far side joins too. For a curve
        // going Right, that is Left of the start junction and Right of the end junction.
        if (junction->HandleType() == MeshHandle::Sharp) continue;
        // Across the junction: the curve beyond it and its control point next to the junction.
        const int away = i == 0 ? MeshDir::Opposite(direction) : direction;
        if (CMesh_Node* opposite = junction->ControlNeighbour(away)) {
            group->Add(NewNodeItem(m_mesh, opposite));
            group->Add(std::make_unique<CMesh_ItemTangent>(m_mesh, junction, opposite));
        }
        group->Add(NewCurveItemThrough(m_mesh, junction, away));
    }
    group->Add(m_curve->Clone());
    return group;
}

void CMesh_ItemCurvePt::BeginDrag(const CMesh_Item*, UINT, CPoint)
{
    if (CMesh_Node* second = m_curve->SecondControl()) {
        m_start1 = m_curve->FirstControl()->Pt;
        m_start2 = second->Pt;
    }
}

void CMesh_ItemCurvePt::Drag(const CMesh_Item*, UINT, CPoint, CPoint offset)
{
    CMesh_Node* second = m_curve->SecondControl();
    const CRect view = m_mesh->GetViewRect();
    if (!second || view.IsRectEmpty()) return; // a straight curve does not bend
    // Pixels become a fraction of the view: an offset of (50, -20) in a 200 by 100 view gives
    // (0.25, -0.2). The empty-view test above keeps the divisors from being zero.
    const O2DDblPoint delta(double(offset.x) / view.Width(), double(offset.y) / view.Height());
    const auto [first, last] = HandleShiftsForPoint(m_t, delta);
    // Both shifts start from the positions taken in BeginDrag, so offset must be the whole way
    // since the press, not the last step.
    m_mesh->MoveNode(m_curve->FirstControl(), m_start1 + first);
    m_mesh->MoveNode(second, m_start2 + last);
}

void CMesh_ItemCurvePt::CancelDrag(const CMesh_Item*)
{
    if (m_curve->SecondControl()) m_mesh->RestoreFromBackup();
}

void CMesh_ItemCurvePt::Click(UINT, CPoint)
{
    m_mesh->SetTarget(std::make_unique<CMesh_ItemCurvePt>(*this));
}

O2DDblPoint CMesh_ItemCurvePt::GetPoint() const
{
    CMesh_Curve curve;
    // Falls back to the junction's position when no curve can be built from it.
    return curve.FromNode(m_curve->GetNode(), m_curve->GetDirection()) ? curve.Evaluate(m_t) : m_curve->GetNode()->Pt;
}

// --- Patch point ---

CMesh_ItemPatchPt::CMesh_ItemPatchPt(std::unique_ptr<CMesh_ItemPatch> patch, double u, double v)
    : CMesh_ItemPt(patch->GetMesh()), m_patch(std::move(patch)), m_u(u), m_v(v)
{
}

CMesh_ItemPatchPt::CMesh_ItemPatchPt(const CMesh_ItemPatchPt& other)
    : CMesh_ItemPt(other.m_mesh), m_patch(std::make_unique<CMesh_ItemPatch>(*other.m_patch)), m_u(other.m_u), m_v(other.m_v)
{
}

bool CMesh_ItemPatchPt::IsEqual(const CMesh_Item& other) const
{
    const auto* point = dynamic_cast<const CMesh_ItemPatchPt*>(&other);
    return point && point->m_patch->IsEqual(*m_patch) && std::abs(point->m_u - m_u) < kSameParameter &&
           std::abs(point->m_v - m_v) < kSameParameter;
}

O2DDblPoint CMesh_ItemPatchPt::GetPoint() const
{
    CMesh_Patch patch;
    return patch.FromNode(m_patch->GetNode(), m_patch->GetDirection()) ? patch.Evaluate(m_u, m_v) : m_patch->GetNode()->Pt;
}

// --- Target ---

CMesh_ItemTarget::CMesh_ItemTarget(std::unique_ptr<CMesh_ItemPt> point)
    : CMesh_Item(point->GetMesh()), m_point(std::move(point))
{
}

CMesh_ItemTarget::CMesh_ItemTarget(const CMesh_ItemTarget& other) : CMesh_Item(other.m_mesh)
{
    // Clone answers a plain item, but both kinds of point clone to their own type, so the
    // static_cast below holds. Release and reset then hand the one copy over without a second
    // owner.
    std::unique_ptr<CMesh_Item> copy = other.m_point->Clone();
    m_point.reset(static_cast<CMesh_ItemPt*>(copy.release()));
}

bool CMesh_ItemTarget::IsEqual(const CMesh_Item& other) const
{
    const auto* target = dynamic_cast<const CMesh_ItemTarget*>(&other);
    return target && target->m_point->IsEqual(*m_point);
}

CRect CMesh_ItemTarget::GetRect(const CRect& view) const
{
    return view.IsRectEmpty() ? CRect() : SquareAround(ToView(GetPoint(), view));
}

void CMesh_ItemTarget::Click(UINT, CPoint)
{
    m_mesh->InsertAtTarget();
}
