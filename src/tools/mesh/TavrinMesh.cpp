#include "src/tools/mesh/TavrinMesh.h"

#include "src/tools/mesh/MeshMt.h"

CMesh* CTavrinMesh::Clone() const
{
    auto* copy = new CWarpMesh();
    copy->Assign(*this);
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

const CMesh_Node* CTavrinMesh::GetSourceNode(const CMesh_Node* node) const
{
    const auto found = m_partnerNodes.find(node);
    return found == m_partnerNodes.end() ? nullptr : found->second;
}

DWORD CTavrinMesh::GetBackgroundColour() const
{
    return m_tool && m_tool->IsMaskPass() ? 0 : 0xFFFFFF;
}

void CTavrinMesh::OnRenderStart()
{
    CWarpMesh::OnRenderStart();
    // Nodes pair up by their place in the walk order; meshes of different shape pair nothing.
    m_partnerNodes.clear();
    if (!m_partner) return;
    const std::vector<CMesh_Node*> mine = GetNet().AllNodes(), theirs = m_partner->GetNet().AllNodes();
    if (mine.size() != theirs.size()) return;
    for (size_t i = 0; i < mine.size(); ++i) m_partnerNodes.emplace(mine[i], theirs[i]);
}
