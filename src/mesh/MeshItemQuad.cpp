// The transform quad's item: dragging the quad transforms the selected nodes.
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshItemKinds.h"

#include "platform/ui/view/OUITransformQuad.h"

#include <cmath>

// Lets the mesh's transform quad be dragged and carries the change over to the selected nodes.
// BeginDrag gives the mesh the starting corners, Drag and EndDrag update the quad and then have
// the mesh apply it, and CancelDrag undoes quad and nodes separately.
bool CMesh_ItemQuad::IsEqual(const CMesh_Item& other) const
{
    const auto* quad = dynamic_cast<const CMesh_ItemQuad*>(&other);
    return quad && quad->m_quad == m_quad;
}

CRect CMesh_ItemQuad::GetRect(const CRect&) const
{
    O2DDblQuad quad = m_quad->GetPoints();
    m_mesh->DocToView().ApplyTo(quad);
    const O2DDblRect r = quad.GetBounds();
    // Rounds outwards, with one more for the exclusive edge: bounds from 10.2 to 50.6 give left 10
    // and right 52.
    return {LONG(std::floor(r.left)), LONG(std::floor(r.top)), LONG(std::ceil(r.right)) + 1, LONG(std::ceil(r.bottom)) + 1};
}

void CMesh_ItemQuad::Draw(CDC* dc, bool) const
{
    m_quad->DrawXor(dc, m_mesh->DocToView());
}

std::unique_ptr<CMesh_Item> CMesh_ItemQuad::GetAffected(int mode) const
{
    auto group = std::make_unique<CMesh_ItemGroup>(m_mesh);
    for (CMesh_Node* node : m_mesh->GetNet().AllNodes()) {
        if (!node->Junction || !node->IsSelected()) continue;
        group->Add(NewNodeItem(m_mesh, node));
        for (int d : MeshDir::kStoredOrder) group->AddControlNode(node->ControlNeighbour(d));
    }
    std::unique_ptr<CMesh_Item> affected = group->GetAffected(mode);
    group->Add(std::move(affected));
    // Two selected neighbours both report the curve between them, so repeats are dropped.
    group->RemoveDuplicates();
    return group;
}

void CMesh_ItemQuad::BeginDrag(const CMesh_Item*, UINT, CPoint point)
{
    // Recorded ahead of the first OnDragChange, so that the mesh holds the corners from before the
    // drag.
    m_mesh->SetQuadStart(m_quad->GetPoints());
    m_quad->OnDragStart(m_mesh->DocToView(), point);
}

void CMesh_ItemQuad::Drag(const CMesh_Item*, UINT flags, CPoint point, CPoint)
{
    m_quad->OnDragChange(m_mesh->DocToView(), point, flags);
    m_mesh->ApplyQuadTransform();
}

void CMesh_ItemQuad::EndDrag(const CMesh_Item*, UINT flags, CPoint point, CPoint)
{
    m_quad->OnDragEnd(m_mesh->DocToView(), point, flags);
    m_mesh->ApplyQuadTransform();
}

void CMesh_ItemQuad::CancelDrag(const CMesh_Item*)
{
    m_quad->OnDragCancel();
    m_mesh->RestoreFromBackup();
}
