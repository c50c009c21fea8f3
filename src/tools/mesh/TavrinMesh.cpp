/*
 * Connects a warp mesh to the mesh tool and to its partner. Change notices, rectangles and the
 * drawing context go through m_tool, while line edits of the active mesh are repeated on the
 * partner by way of m_partnerNodes. That map holds plain node pointers, so it has to be rebuilt as
 * the nets change; a render also rebuilds it at its start.
 */
#include "src/tools/mesh/TavrinMesh.h"

#include "src/document/layer/Layer.h"
#include "src/tools/mesh/MeshMt.h"

CMesh* CTavrinMesh::Clone() const
{
    auto* copy = new CWarpMesh();
    copy->Assign(*this);
    // The resampler belongs to the tool and the copy can outlive it, so the copy must not keep the
    // pointer, nor the progress callback.
    copy->SetResampler(nullptr);
    copy->SetProgress({});
    return copy;
}

void CTavrinMesh::OnChanged()
{
    if (m_tool && Active) m_tool->OnMeshChanged(*this);
}

bool CTavrinMesh::IsEditable() const
{
    return m_tool && m_tool->IsMeshShown();
}

CRect CTavrinMesh::GetViewRect() const
{
    return m_tool ? m_tool->GetViewRect() : CRect();
}

CRect CTavrinMesh::GetDocRect() const
{
    const CLayer* layer = m_tool ? m_tool->GetLayer() : nullptr;
    return layer ? layer->GetBounds() : CRect();
}

CDC* CTavrinMesh::GetDC()
{
    return m_tool && Active ? m_tool->GetFeedbackDC() : nullptr;
}

void CTavrinMesh::ReleaseDC(CDC*)
{
    if (m_tool) m_tool->OnFeedbackDrawn();
}

// Null means the node has no pair: there is no partner, or the two nets differed in size at the
// last Relink.
CMesh_Node* CTavrinMesh::PartnerOf(const CMesh_Node* node) const
{
    const auto found = m_partnerNodes.find(node);
    return found == m_partnerNodes.end() ? nullptr : found->second;
}

const CMesh_Node* CTavrinMesh::GetSourceNode(const CMesh_Node* node) const
{
    return PartnerOf(node);
}

void CTavrinMesh::OnLineInserted(CMesh_Node* junction, int direction, double t)
{
    if (!Active || !m_partner) return;
    // The twin is found through the pairing from before the insertion; the new nodes have no pairs
    // until RelinkPair. Only the active mesh gets here, so the insertion cannot bounce back.
    if (CMesh_Node* twin = PartnerOf(junction)) m_partner->GetNet().InsertLine(twin, direction, t);
    RelinkPair();
}

void CTavrinMesh::OnLineRemoving(CMesh_Node* node, int direction)
{
    if (!Active || !m_partner) return;
    // Nothing is relinked at this point; the next ClearSelection or render start rebuilds the
    // pairs.
    if (CMesh_Node* twin = PartnerOf(node)) m_partner->GetNet().RemoveLine(twin, direction);
}

void CTavrinMesh::ClearSelection()
{
    CWarpMesh::ClearSelection();
    if (Active) RelinkPair();
}

void CTavrinMesh::RelinkPair()
{
    Relink();
    if (m_partner) m_partner->Relink();
}

DWORD CTavrinMesh::GetBackgroundColour() const
{
    return m_tool && m_tool->IsMaskPass() ? 0 : 0xFFFFFF;
}

void CTavrinMesh::OnRenderStart()
{
    CWarpMesh::OnRenderStart();
    Relink();
}

void CTavrinMesh::Relink()
{
    // Nodes pair up by their place in the walk order; meshes of different shape pair nothing.
    m_partnerNodes.clear();
    if (!m_partner) return;
    const std::vector<CMesh_Node*> mine = GetNet().AllNodes(), theirs = m_partner->GetNet().AllNodes();
    // Only the counts are compared: 9 nodes against 12 leave the map empty.
    if (mine.size() != theirs.size()) return;
    for (size_t i = 0; i < mine.size(); ++i) m_partnerNodes.emplace(mine[i], theirs[i]);
}
