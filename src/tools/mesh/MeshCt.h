#pragma once
// CMeshCt: the mesh warp tool's context toolbar: Setup/Applied mode, resampling, Synchronize,
// the selected junctions' kind (sharp, smooth, symmetric), Add node and Delete node(s), Reset
// Mesh, Hide/Show Mesh and Deform Mesh.
#include "src/view/toolbase/BaseCt.h"

class CCmdUI;

class CMeshCt : public CBaseCt {
public:
    CMeshCt();

private:
    void OnMode();
    void OnUpdateMode(CCmdUI* pCmdUI);
    void OnResampling();
    void OnUpdateResampling(CCmdUI* pCmdUI);
    void OnSynchronize();
    void OnNodeKind(UINT id);
    void OnUpdateNodeKind(CCmdUI* pCmdUI);
    void OnAddNode();
    void OnUpdateAddNode(CCmdUI* pCmdUI);
    void OnDeleteNodes();
    void OnUpdateDeleteNodes(CCmdUI* pCmdUI);
    void OnDeformMesh();
    void OnUpdateDeformMesh(CCmdUI* pCmdUI);
    void OnResetMesh();
    void OnUpdateResetMesh(CCmdUI* pCmdUI);
    void OnUpdateWarpCommand(CCmdUI* pCmdUI);
    void OnHideShowMesh();
    void OnUpdateHideShowMesh(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
