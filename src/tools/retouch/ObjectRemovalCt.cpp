/*
 * Passes the combine buttons to the patch tool as a mode number and checks the button of the mode
 * in force; the bar itself stores no mode.
 */
#include "src/tools/retouch/ObjectRemovalCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/retouch/ObjectRemovalMt.h"
#include "src/tools/retouch/RetouchControls.h"
#include "src/view/toolbase/ToolManager.h"

namespace {
// Null while another tool is current: a click then does nothing and no button is checked.
CObjectRemovalMt* CurrentPatchTool() { return dynamic_cast<CObjectRemovalMt*>(CToolManager::Instance().GetCurrentTool()); }
} // namespace

BEGIN_MESSAGE_MAP(CObjectRemovalCt, CBaseCt)
    ON_COMMAND_RANGE(ID_PATCH_NEW, ID_PATCH_INTERSECT, &CObjectRemovalCt::OnCombine)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PATCH_NEW, ID_PATCH_INTERSECT, &CObjectRemovalCt::OnUpdateCombine)
END_MESSAGE_MAP()

CObjectRemovalCt::CObjectRemovalCt() { RegisterWithMainFrame("ObjectRemovalCt", 20); }

void CObjectRemovalCt::OnCombine(UINT id)
{
    // The ids run without gaps, so the offset is the mode: 12603 - 12601 = 2, subtract.
    if (CObjectRemovalMt* tool = CurrentPatchTool()) tool->SetCombineMode(int(id - ID_PATCH_NEW));
}

void CObjectRemovalCt::OnUpdateCombine(CCmdUI* pCmdUI)
{
    const CObjectRemovalMt* tool = CurrentPatchTool();
    pCmdUI->SetCheck(tool && tool->GetCombineMode() == int(pCmdUI->m_nID - ID_PATCH_NEW) ? 1 : 0);
}
