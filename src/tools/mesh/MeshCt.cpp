#include "src/tools/mesh/MeshCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/mesh/MeshNodeKinds.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/mesh/MeshMt.h"
#include "src/tools/mesh/MeshToolStrings.h"
#include "src/tools/mesh/TavrinMesh.h"
#include "src/tools/transform/TransformBar.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

namespace {
CMeshMt* MeshTool()
{
    return dynamic_cast<CMeshMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_MESH)));
}

// The tool, when there is a document and the tool warps a layer of it.
CMeshMt* WarpingTool()
{
    CMeshMt* tool = MeshTool();
    return tool && GetActiveDocument() && tool->HasWarp() ? tool : nullptr;
}

// The junction kind of a kind button.
DWORD KindOf(UINT id)
{
    return id == MeshToolStrings::Sharp ? MeshHandle::Sharp : id == MeshToolStrings::Smooth ? MeshHandle::Smooth : MeshHandle::Symmetric;
}

} // namespace

BEGIN_MESSAGE_MAP(CMeshCt, CBaseCt)
    ON_COMMAND(MeshToolStrings::ModeCombo, &CMeshCt::OnMode)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::ModeCombo, &CMeshCt::OnUpdateMode)
    ON_COMMAND(MeshToolStrings::ResamplingCombo, &CMeshCt::OnResampling)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::ResamplingCombo, &CMeshCt::OnUpdateResampling)
    ON_COMMAND(MeshToolStrings::Synchronize, &CMeshCt::OnSynchronize)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::Synchronize, &CMeshCt::OnUpdateWarpCommand)
    ON_COMMAND_RANGE(MeshToolStrings::Sharp, MeshToolStrings::Symmetric, &CMeshCt::OnNodeKind)
    ON_UPDATE_COMMAND_UI_RANGE(MeshToolStrings::Sharp, MeshToolStrings::Symmetric, &CMeshCt::OnUpdateNodeKind)
    ON_COMMAND(MeshToolStrings::ResetMesh, &CMeshCt::OnResetMesh)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::ResetMesh, &CMeshCt::OnUpdateWarpCommand)
    ON_COMMAND(MeshToolStrings::HideShowMesh, &CMeshCt::OnHideShowMesh)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::HideShowMesh, &CMeshCt::OnUpdateHideShowMesh)
END_MESSAGE_MAP()

CMeshCt::CMeshCt()
{
    RegisterWithMainFrame("MeshCt", 48);
}

void CMeshCt::OnMode()
{
    CMeshMt* tool = WarpingTool();
    if (const std::optional<int> setup = SelectedBarChoice(MeshToolStrings::ModeCombo); tool && setup) tool->SetMode(*setup != 0);
}

void CMeshCt::OnUpdateMode(CCmdUI* pCmdUI)
{
    CMeshMt* tool = WarpingTool();
    pCmdUI->Enable(tool != nullptr);
    if (tool) ShowBarChoice(pCmdUI, tool->IsSetupMode() ? 1 : 0);
}

void CMeshCt::OnResampling()
{
    CMeshMt* tool = MeshTool();
    if (const std::optional<int> kind = SelectedBarChoice(MeshToolStrings::ResamplingCombo); tool && kind)
        tool->SetResampleKind(*kind);
}

void CMeshCt::OnUpdateResampling(CCmdUI* pCmdUI)
{
    if (const CMeshMt* tool = MeshTool()) ShowBarChoice(pCmdUI, tool->GetResampleKind());
}

void CMeshCt::OnSynchronize()
{
    if (CMeshMt* tool = WarpingTool()) tool->Synchronize();
}

void CMeshCt::OnNodeKind(UINT id)
{
    CMeshMt* tool = WarpingTool();
    CTavrinMesh* mesh = tool ? tool->GetActiveMesh() : nullptr;
    if (!mesh) return;
    tool->HideFeedback(0);
    SetSelectedKind(*mesh, KindOf(id));
    tool->ShowFeedback(0);
}

void CMeshCt::OnUpdateNodeKind(CCmdUI* pCmdUI)
{
    CMeshMt* tool = WarpingTool();
    const CTavrinMesh* mesh = tool ? tool->GetActiveMesh() : nullptr;
    bool selected = false;
    if (mesh)
        for (const CMesh_Node* node : mesh->GetNet().AllNodes()) selected = selected || (node->Junction && node->IsSelected());
    pCmdUI->Enable(selected);
    pCmdUI->SetCheck(selected && AllSelectedOfKind(*mesh, KindOf(pCmdUI->m_nID)) ? 1 : 0);
}

void CMeshCt::OnResetMesh()
{
    if (CMeshMt* tool = WarpingTool()) tool->ResetMesh();
}

void CMeshCt::OnUpdateWarpCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(WarpingTool() != nullptr);
}

void CMeshCt::OnHideShowMesh()
{
    if (CMeshMt* tool = WarpingTool()) tool->SetMeshShown(!tool->IsMeshShown());
}

void CMeshCt::OnUpdateHideShowMesh(CCmdUI* pCmdUI)
{
    const CMeshMt* tool = WarpingTool();
    pCmdUI->Enable(tool != nullptr);
    pCmdUI->SetCheck(tool && !tool->IsMeshShown() ? 1 : 0);
}
