#pragma once
// CTavrinMesh: one of the mesh warp tool's two meshes. The setup mesh says where features of
// the unwarped picture lie, the applied mesh where they go; each warps from its partner's
// patches, edits of the active one reach the tool, and its border is free. Lines inserted into
// or removed from the active mesh are inserted into or removed from its partner too, so that
// both keep one shape and their nodes pair up by their place in the walk order.
#include "src/mesh/WarpMesh.h"

#include <unordered_map>

class CMeshMt;

class CTavrinMesh : public CWarpMesh {
public:
    CTavrinMesh(CMeshMt* tool) : m_tool(tool) {}

    void SetPartner(CTavrinMesh* partner) { m_partner = partner; }
    CTavrinMesh* GetPartner() const { return m_partner; }
    bool Active = false;

    // A plain warp mesh with this one's net and settings, without tool or resampler: what the
    // layer keeps.
    CMesh* Clone() const override;
    bool IsBorderFixed() const override { return false; }
    void OnChanged() override;
    bool IsEditable() const override;
    CRect GetViewRect() const override;
    // The layer's bounds.
    CRect GetDocRect() const override;
    // The tool's feedback context.
    CDC* GetDC() override;
    void ReleaseDC(CDC* dc) override;
    void OnLineInserted(CMesh_Node* junction, int direction, double t) override;
    void OnLineRemoving(CMesh_Node* node, int direction) override;
    void ClearSelection() override;
    // Pairs this mesh's nodes with the partner's and the partner's with this one's.
    void RelinkPair();

protected:
    const CMesh_Node* GetSourceNode(const CMesh_Node* node) const override;
    DWORD GetBackgroundColour() const override;
    void OnRenderStart() override;

private:
    void Relink();
    CMesh_Node* PartnerOf(const CMesh_Node* node) const;

    CMeshMt* m_tool;
    CTavrinMesh* m_partner = nullptr;
    std::unordered_map<const CMesh_Node*, CMesh_Node*> m_partnerNodes;
};
