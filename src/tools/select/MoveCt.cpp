/*
 * Links the check box to the move tool: a click flips the tool's flag and the update handler shows
 * it, so the bar holds no copy that could differ.
 */
#include "src/tools/select/MoveCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/MoveMt.h"
#include "src/tools/select/SelectControls.h"
#include "src/view/toolbase/ToolManager.h"

namespace {
// Null when the manager has no such tool or returns one of another type; both handlers then do
// nothing.
CMoveMt* MoveTool() { return dynamic_cast<CMoveMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_MOVE))); }
} // namespace

BEGIN_MESSAGE_MAP(CMoveCt, CBaseCt)
    ON_COMMAND(ID_MOVE_AUTO_SELECT, &CMoveCt::OnAutoSelect)
    ON_UPDATE_COMMAND_UI(ID_MOVE_AUTO_SELECT, &CMoveCt::OnUpdateAutoSelect)
END_MESSAGE_MAP()

CMoveCt::CMoveCt() { RegisterWithMainFrame("MoveCt", 30); }

void CMoveCt::OnAutoSelect()
{
    if (CMoveMt* tool = MoveTool()) tool->SetAutoSelect(!tool->GetAutoSelect());
}

void CMoveCt::OnUpdateAutoSelect(CCmdUI* pCmdUI)
{
    if (const CMoveMt* tool = MoveTool()) pCmdUI->SetCheck(tool->GetAutoSelect() ? 1 : 0);
}
