/*
 * Connects the two boxes of the deform bar to the deform tool. Both share one pair of handlers,
 * which tell them apart by command id: OnChoice passes the chosen value to the tool, and
 * OnUpdateChoice shows the tool's current value in the box. The tool holds the state, and the bar
 * keeps no copy.
 */
#include "src/tools/transform/DeformCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/transform/DeformMt.h"
#include "src/tools/transform/TransformBar.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/view/toolbase/ToolManager.h"

namespace {
// Null when no tool is registered under the id or it has another type, so callers test the result.
CDeformMt* DeformTool() { return dynamic_cast<CDeformMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_DEFORM))); }
} // namespace

BEGIN_MESSAGE_MAP(CDeformCt, CBaseCt)
    ON_COMMAND_RANGE(TransformToolStrings::ResamplingCombo, TransformToolStrings::ResamplingCombo, &CDeformCt::OnChoice)
    ON_COMMAND_RANGE(TransformToolStrings::SelectionsCombo, TransformToolStrings::SelectionsCombo, &CDeformCt::OnChoice)
    ON_UPDATE_COMMAND_UI(TransformToolStrings::ResamplingCombo, &CDeformCt::OnUpdateChoice)
    ON_UPDATE_COMMAND_UI(TransformToolStrings::SelectionsCombo, &CDeformCt::OnUpdateChoice)
END_MESSAGE_MAP()

CDeformCt::CDeformCt() { RegisterWithMainFrame("DeformCt", 20); }

void CDeformCt::OnChoice(UINT id)
{
    CDeformMt* tool = DeformTool();
    const std::optional<int> value = SelectedBarChoice(id);
    // An empty value means there is no choice to pass on, so the tool keeps its setting.
    if (!tool || !value) return;
    if (id == TransformToolStrings::ResamplingCombo) tool->SetResampleOption(*value);
    else tool->SetSelectionMode(*value);
}

void CDeformCt::OnUpdateChoice(CCmdUI* pCmdUI)
{
    if (const CDeformMt* tool = DeformTool())
        ShowBarChoice(pCmdUI, pCmdUI->m_nID == TransformToolStrings::ResamplingCombo ? tool->GetResampleOption()
                                                                                          : tool->GetSelectionMode());
}
