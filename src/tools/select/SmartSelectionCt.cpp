/*
 * Connects the add and subtract buttons to a selection brush: a click stores a mode on the tool,
 * and the update handler checks the button that matches the tool's effective mode. Both look the
 * tool up again on every call, so no pointer to it is kept here and none can go stale.
 */
#include "src/tools/select/SmartSelectionCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectionBrushBaseMt.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

CSelectionBrushBaseMt* SsSelectionBrush()
{
    const CToolManager& tools = CToolManager::Instance();
    if (auto* current = dynamic_cast<CSelectionBrushBaseMt*>(tools.GetCurrentTool())) return current;
    return dynamic_cast<CSelectionBrushBaseMt*>(tools.GetTool(int(ID_TOOL_SMARTSELECTION)));
}

// Whatever is not ID_SELBRUSH_ADD becomes kSubtract, so the ranges in the message map must span
// just these two ids.
int SsModeOf(UINT id) { return id == ID_SELBRUSH_ADD ? CSelectionBrushBaseMt::kAdd : CSelectionBrushBaseMt::kSubtract; }

} // namespace

BEGIN_MESSAGE_MAP(CSmartSelectionCt, CBaseCt)
    ON_COMMAND_RANGE(ID_SELBRUSH_ADD, ID_SELBRUSH_SUBTRACT, &CSmartSelectionCt::OnMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SELBRUSH_ADD, ID_SELBRUSH_SUBTRACT, &CSmartSelectionCt::OnUpdateMode)
END_MESSAGE_MAP()

CSmartSelectionCt::CSmartSelectionCt() { RegisterWithMainFrame("SmartSelectionCt", 17); }

void CSmartSelectionCt::OnMode(UINT id)
{
    if (CSelectionBrushBaseMt* tool = SsSelectionBrush()) tool->SetSelectionMode(SsModeOf(id));
}

void CSmartSelectionCt::OnUpdateMode(CCmdUI* pCmdUI)
{
    if (const CSelectionBrushBaseMt* tool = SsSelectionBrush())
        pCmdUI->SetCheck(tool->GetEffectiveMode() == SsModeOf(pCmdUI->m_nID) ? 1 : 0);
}
