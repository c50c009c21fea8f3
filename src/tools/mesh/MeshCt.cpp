/*
 * Turns the mesh toolbar's commands into calls on the mesh tool and keeps the buttons enabled and
 * checked to match it. Nothing about the warp is stored here: the handlers look the tool up
 * afresh, so a command that arrives after the warp has ended does nothing. Junction edits go
 * through CMeshMt::EditActiveMesh, which picks the mesh of the current mode and redraws it
 * afterwards. Resampling alone needs no running warp, as it is a setting the tool keeps.
 */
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
    // The cast gives null for a missing tool as well as for one of another class, so callers have
    // a single pointer to test.
    return dynamic_cast<CMeshMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_MESH)));
}

// The tool, when there is a document and the tool warps a layer of it.
CMeshMt* WarpingTool()
{
    CMeshMt* tool = MeshTool();
    return tool && GetActiveDocument() && tool->HasWarp() ? tool : nullptr;
}

// The mesh the tool edits, while it warps a layer of the active document.
CTavrinMesh* ActiveMesh()
{
    // A non-null mesh implies that WarpingTool() is non-null too. The update handlers rely on
    // this: they test the mesh first and only then call through WarpingTool() unchecked.
    CMeshMt* tool = WarpingTool();
    return tool ? tool->GetActiveMesh() : nullptr;
}

// The junction kind of a kind button.
DWORD KindOf(UINT id)
{
    // Whatever is neither Sharp nor Smooth counts as Symmetric, so callers must pass only ids from
    // the kind buttons' range.
    return id == MeshToolStrings::Sharp ? MeshHandle::Sharp : id == MeshToolStrings::Smooth ? MeshHandle::Smooth : MeshHandle::Symmetric;
}

} // namespace

// The kind buttons share one range entry, so their ids must stay contiguous from Sharp to
// Symmetric; another id placed between them would reach OnNodeKind and be taken for Symmetric.
BEGIN_MESSAGE_MAP(CMeshCt, CBaseCt)
    ON_COMMAND(MeshToolStrings::ModeCombo, &CMeshCt::OnMode)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::ModeCombo, &CMeshCt::OnUpdateMode)
    ON_COMMAND(MeshToolStrings::ResamplingCombo, &CMeshCt::OnResampling)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::ResamplingCombo, &CMeshCt::OnUpdateResampling)
    ON_COMMAND(MeshToolStrings::Synchronize, &CMeshCt::OnSynchronize)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::Synchronize, &CMeshCt::OnUpdateWarpCommand)
    ON_COMMAND_RANGE(MeshToolStrings::Sharp, MeshToolStrings::Symmetric, &CMeshCt::OnNodeKind)
    ON_UPDATE_COMMAND_UI_RANGE(MeshToolStrings::Sharp, MeshToolStrings::Symmetric, &CMeshCt::OnUpdateNodeKind)
    ON_COMMAND(MeshToolStrings::AddNode, &CMeshCt::OnAddNode)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::AddNode, &CMeshCt::OnUpdateAddNode)
    ON_COMMAND(MeshToolStrings::DeleteNodes, &CMeshCt::OnDeleteNodes)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::DeleteNodes, &CMeshCt::OnUpdateDeleteNodes)
    ON_COMMAND(MeshToolStrings::DeformMesh, &CMeshCt::OnDeformMesh)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::DeformMesh, &CMeshCt::OnUpdateDeformMesh)
    ON_COMMAND(MeshToolStrings::ResetMesh, &CMeshCt::OnResetMesh)
    ON_UPDATE_COMMAND_UI(MeshToolStrings::ResetMesh, &CMeshCt::OnUpdateResetMesh)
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
    // Choice 1 is Setup and 0 is Applied, the same values OnUpdateMode shows; without a choice the
    // mode stays as it is.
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
    // Works without a warp too: the tool remembers the kind and builds its sampler with it when
    // the next warp starts.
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
    if (CMeshMt* tool = WarpingTool()) tool->EditActiveMesh([id](CMesh& mesh) { SetSelectedKind(mesh, KindOf(id)); });
}

void CMeshCt::OnAddNode()
{
    if (CMeshMt* tool = WarpingTool()) tool->EditActiveMesh([](CMesh& mesh) { mesh.InsertAtTarget(); });
}

void CMeshCt::OnUpdateAddNode(CCmdUI* pCmdUI)
{
    const CTavrinMesh* mesh = ActiveMesh();
    pCmdUI->Enable(mesh && mesh->GetTarget() && !WarpingTool()->IsQuadMode());
}

void CMeshCt::OnDeleteNodes()
{
    if (CMeshMt* tool = WarpingTool()) tool->EditActiveMesh([](CMesh& mesh) { mesh.DeleteSelected(); });
}

void CMeshCt::OnUpdateDeleteNodes(CCmdUI* pCmdUI)
{
    const CTavrinMesh* mesh = ActiveMesh();
    pCmdUI->Enable(mesh && mesh->CanDeleteSelected() && !WarpingTool()->IsQuadMode());
}

void CMeshCt::OnDeformMesh()
{
    if (CMeshMt* tool = WarpingTool()) tool->SetQuadMode(!tool->IsQuadMode());
}

void CMeshCt::OnUpdateDeformMesh(CCmdUI* pCmdUI)
{
    const CTavrinMesh* mesh = ActiveMesh();
    const bool quadMode = mesh && WarpingTool()->IsQuadMode();
    // In quad mode the button stays enabled even with nothing selected, so that the mode can still
    // be left.
    pCmdUI->Enable(mesh && (mesh->AnySelected() || quadMode));
    pCmdUI->SetCheck(quadMode ? 1 : 0);
}

void CMeshCt::OnUpdateNodeKind(CCmdUI* pCmdUI)
{
    const CTavrinMesh* mesh = ActiveMesh();
    const bool selected = mesh && mesh->AnySelected() && !WarpingTool()->IsQuadMode();
    pCmdUI->Enable(selected);
    // The selected test comes first, so AllSelectedOfKind never sees a null mesh.
    pCmdUI->SetCheck(selected && AllSelectedOfKind(*mesh, KindOf(pCmdUI->m_nID)) ? 1 : 0);
}

void CMeshCt::OnResetMesh()
{
    if (CMeshMt* tool = WarpingTool()) tool->ResetMesh();
}

void CMeshCt::OnUpdateResetMesh(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ActiveMesh() && !WarpingTool()->IsQuadMode());
}

void CMeshCt::OnUpdateWarpCommand(CCmdUI* pCmdUI)
{
    // Serves Synchronize, which needs a running warp and no more; unlike Reset Mesh it stays
    // enabled in quad mode.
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
    // Pressed means hidden, the reverse of IsMeshShown; without a warp the button shows unpressed.
    pCmdUI->SetCheck(tool && !tool->IsMeshShown() ? 1 : 0);
}
