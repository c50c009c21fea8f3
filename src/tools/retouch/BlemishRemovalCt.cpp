/*
 * Carries a size between an option bar's edit box and the current tool, as long as that tool is a
 * CBlemishRemovalMt. The tool is looked up again for each command and update, so no pointer to it
 * outlives a change of tool.
 */
#include "src/tools/retouch/BlemishRemovalCt.h"

#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/retouch/BlemishRemovalMt.h"
#include "src/tools/retouch/RetouchControls.h"
#include "src/view/toolbase/ToolManager.h"

namespace {
// Null when no tool is current as well as when the current one is of another class.
CBlemishRemovalMt* CurrentBlemishTool()
{
    return dynamic_cast<CBlemishRemovalMt*>(CToolManager::Instance().GetCurrentTool());
}
} // namespace

BEGIN_MESSAGE_MAP(CBlemishRemovalCt, CBaseCt)
    ON_COMMAND(ID_RETOUCH_SIZE, &CBlemishRemovalCt::OnSize)
    ON_UPDATE_COMMAND_UI(ID_RETOUCH_SIZE, &CBlemishRemovalCt::OnUpdateSize)
END_MESSAGE_MAP()

CBlemishRemovalCt::CBlemishRemovalCt() { RegisterWithMainFrame("BlemishRemovalCt", 19); }

bool CBlemishRemovalCt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The size box's id is the brush tools' too: while another tool is current it is theirs.
    return CurrentBlemishTool() && CBaseCt::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CBlemishRemovalCt::OnSize()
{
    CBlemishRemovalMt* tool = CurrentBlemishTool();
    // An edit without a value leaves the size alone, and SetSize brings a number outside the range
    // to the nearest limit.
    if (const auto value = BarEditValue(ID_RETOUCH_SIZE); tool && value) tool->SetSize(*value);
}

void CBlemishRemovalCt::OnUpdateSize(CCmdUI* pCmdUI)
{
    if (const CBlemishRemovalMt* tool = CurrentBlemishTool()) ShowEditValue(pCmdUI, tool->GetSize());
}
