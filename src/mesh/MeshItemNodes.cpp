// Items of nodes and handle lines, the rubber band and nothing.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshItemKinds.h"

namespace {
// Turns presses and drags into selections and node moves. A drag of the rubber band stores its
// corners, and EndDrag fixes them as Band, which GetSelectable reads to gather junctions and their
// control points. A press on a junction settles the selection first, and GetDragItem builds the
// dragged group from whatever is selected. Node drags add the offset to the position stored by
// BeginDrag, while a cancel restores the mesh from its backup. GetAffected gathers the curves and
// handle lines that depend on a node.
constexpr UINT kShift = 0x4;
} // namespace

// Being static, the corners and the band also serve a cloned box: Clone passes on the mesh alone.
CPoint CMesh_ItemBox::StartCorner, CMesh_ItemBox::CurrentCorner;
CRect CMesh_ItemBox::Band;

// --- Nothing ---

std::unique_ptr<CMesh_Item> CMesh_ItemNothing::GetDragItem() const
{
    if (m_mesh->IsQuadMode()) return nullptr;
    return std::make_unique<CMesh_ItemBox>(m_mesh);
}

void CMesh_ItemNothing::Click(UINT, CPoint point)
{
    if (!m_mesh->IsQuadMode()) m_mesh->UpdateTarget(point);
}

// --- Box ---

CRect CMesh_ItemBox::GetRect(const CRect&) const
{
    // Not normalised: a drag from (80, 60) to (20, 10) answers left 80 and right 20.
    return {StartCorner.x, StartCorner.y, CurrentCorner.x, CurrentCorner.y};
}

std::unique_ptr<CMesh_Item> CMesh_ItemBox::GetSelectable(bool select) const
{
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    const CRect view = m_mesh->GetViewRect();
    for (CMesh_Node* node : m_mesh->GetNet().AllNodes()) {
        if (!select) {
            if (node->IsSelected()) group->Add(NewNodeItem(m_mesh, node));
            continue;
        }
        if (!node->Junction || view.IsRectEmpty()) continue;
        const CPoint at = ToView(node->Pt, view);
        // Left and top are inside, right and bottom outside: a band from 10 to 50 takes pixel 10
        // but not 50, and a band without width or height takes nothing.
        if (at.x < Band.left || at.x >= Band.right || at.y < Band.top || at.y >= Band.bottom) continue;
        group->Add(NewNodeItem(m_mesh, node));
        for (int d : MeshDir::kStoredOrder)
            if (CMesh_Node* first = node->ControlNeighbour(d)) {
                // The first control point is the one next to this junction, the second the one
                // next to the far junction. When both junctions lie in the band, the pair is
                // offered from each end.
                group->AddControlNode(first);
                group->AddControlNode(first->ControlNeighbour(d));
            }
    }
    return group;
}

void CMesh_ItemBox::BeginDrag(const CMesh_Item*, UINT, CPoint point)
{
    StartCorner = CurrentCorner = point;
}

void CMesh_ItemBox::Drag(const CMesh_Item*, UINT, CPoint point, CPoint)
{
    CurrentCorner = point;
}

void CMesh_ItemBox::EndDrag(const CMesh_Item*, UINT flags, CPoint point, CPoint)
{
    // Must be set before SelectItems, and normalised for the range test in GetSelectable: a drag
    // from (80, 60) to (20, 10) gives left 20, top 10, right 80, bottom 60.
    Band = CRect(StartCorner.x, StartCorner.y, point.x, point.y);
    Band.NormalizeRect();
    StartCorner = CurrentCorner = point;
    m_mesh->DropTarget();
    if (!(flags & kShift)) m_mesh->DeselectAll();
    m_mesh->SelectItems(*this, true);
}

void CMesh_ItemBox::CancelDrag(const CMesh_Item*)
{
    // Band stays as the last finished drag left it.
    StartCorner = CurrentCorner = CPoint(0, 0);
}

// --- Nodes ---

bool CMesh_ItemNode::IsEqual(const CMesh_Item& other) const
{
    const auto* node = dynamic_cast<const CMesh_ItemNode*>(&other);
    return node && node->GetKind() == GetKind() && node->m_node == m_node;
}

CRect CMesh_ItemNode::GetRect(const CRect& view) const
{
    // Junctions have a rect whenever the view is not empty; control points only while selected and
    // outside quad mode.
    if (view.IsRectEmpty() || !(m_node->Junction || (m_node->IsSelected() && !m_mesh->IsQuadMode()))) return {};
    return SquareAround(ToView(m_node->Pt, view));
}

void CMesh_ItemNode::BeginDrag(const CMesh_Item*, UINT, CPoint)
{
    m_start = m_node->Pt;
}

void CMesh_ItemNode::Drag(const CMesh_Item*, UINT, CPoint, CPoint offset)
{
    if (m_node->Junction && m_mesh->IsBorderFixed() && CMesh::IsCorner(m_node)) return;
    const CRect view = m_mesh->GetViewRect();
    if (view.IsRectEmpty()) return;
    m_mesh->MoveNode(m_node, m_start + O2DDblPoint(double(offset.x) / view.Width(), double(offset.y) / view.Height()));
}

void CMesh_ItemNode::CancelDrag(const CMesh_Item*)
{
    m_mesh->RestoreFromBackup();
}

void CMesh_ItemNode::SetSelected(bool select)
{
    // Changes the selection bit alone, so whatever else State holds is kept.
    m_node->State = select ? m_node->State | MeshHandle::kSelected : m_node->State & ~MeshHandle::kSelected;
}

std::unique_ptr<CMesh_Item> CMesh_ItemInterior::Clone() const
{
    return std::make_unique<CMesh_ItemInterior>(*this);
}

std::unique_ptr<CMesh_Item> CMesh_ItemInterior::GetAffected(int mode) const
{
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    group->Add(NewTangentItemForControl(m_mesh, m_node));
    if (mode == 2) return group;
    group->AddCurveOfControl(m_node);
    const CMesh_Node* junction = m_node->AdjacentJunction();
    CMesh_Node* opposite = m_node->OppositeControl();
    if (junction && opposite && junction->HandleType() != MeshHandle::Sharp) {
        group->AddControlNode(opposite);
        group->Add(NewTangentItemForControl(m_mesh, opposite));
        group->AddCurveOfControl(opposite);
    }
    return group;
}

std::unique_ptr<CMesh_Item> CMesh_ItemJunction::Clone() const
{
    return std::make_unique<CMesh_ItemJunction>(*this);
}

std::unique_ptr<CMesh_Item> CMesh_ItemJunction::GetAffected(int mode) const
{
    if (mode == 2 || (m_mesh->IsBorderFixed() && CMesh::IsCorner(m_node))) return CMesh_Item::GetAffected(mode);
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    for (int d : MeshDir::kStoredOrder) {
        group->Add(NewCurveItemThrough(m_mesh, m_node, d));
        group->Add(NewTangentItem(m_mesh, m_node, d));
    }
    return group;
}

// The pressed junction gets no special place: OnPress must have selected it, or the group leaves
// it out. Only the control point next to each selected junction comes along, not the second one of
// the curve, which sits next to the far junction.
std::unique_ptr<CMesh_Item> CMesh_ItemJunction::GetDragItem() const
{
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    for (CMesh_Node* node : m_mesh->GetNet().AllNodes()) {
        if (!node->Junction || !node->IsSelected()) continue;
        group->Add(NewNodeItem(m_mesh, node));
        for (int d : MeshDir::kStoredOrder) group->AddControlNode(node->ControlNeighbour(d));
    }
    return group;
}

std::unique_ptr<CMesh_Item> CMesh_ItemJunction::GetSelectable(bool select) const
{
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    group->Add(Clone());
    for (int d : MeshDir::kStoredOrder) {
        CMesh_Node* first = m_node->ControlNeighbour(d);
        if (!first) continue;
        const CMesh_Node* far = m_node->NextJunction(d);
        // With junctions A and B selected at the two ends of a curve, deselecting A skips that
        // curve's pair of control points because B still uses them.
        if (!select && far && far->IsSelected()) continue; // its handles stay shown
        group->AddControlNode(first);
        group->AddControlNode(first->ControlNeighbour(d));
    }
    return group;
}

void CMesh_ItemJunction::OnPress(UINT flags, CPoint point)
{
    CMesh_Item::OnPress(flags, point);
    if (flags & kShift) return m_mesh->SelectItems(*this, !m_node->IsSelected());
    if (m_node->IsSelected()) return; // the selection is dragged as it is
    m_mesh->DeselectAll();
    m_mesh->SelectItems(*this, true);
}

// --- Tangent ---

bool CMesh_ItemTangent::IsEqual(const CMesh_Item& other) const
{
    const auto* tangent = dynamic_cast<const CMesh_ItemTangent*>(&other);
    return tangent && tangent->m_junction == m_junction && tangent->m_control == m_control;
}

CRect CMesh_ItemTangent::GetRect(const CRect& view) const
{
    if (view.IsRectEmpty() || !m_control->IsSelected() || m_mesh->IsQuadMode()) return {};
    // The union spans both ends, so the line between them lies inside it.
    return SquareAround(ToView(m_junction->Pt, view)) | SquareAround(ToView(m_control->Pt, view));
}

