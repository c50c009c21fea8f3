/*
 * Ties the background eraser's bar controls to its tool. A command handler reads the control and
 * writes the tool, and the paired update handler shows the tool's value again, so no setting is
 * kept here. When the tool or the control's value is missing, a handler changes nothing.
 */
#include "src/tools/brush/BgEraserCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BgEraserMt.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>

namespace {

// The cast gives null both for an unregistered id and for a tool of another class, so callers need
// one test.
CBgEraserMt* BgEraser() { return dynamic_cast<CBgEraserMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_BGERASER))); }

} // namespace

BEGIN_MESSAGE_MAP(CBgEraserCt, CBaseCt)
    ON_COMMAND(ID_BGERASER_TOLERANCE, &CBgEraserCt::OnTolerance)
    ON_UPDATE_COMMAND_UI(ID_BGERASER_TOLERANCE, &CBgEraserCt::OnUpdateTolerance)
    ON_COMMAND(ID_BGERASER_LIMITS, &CBgEraserCt::OnLimits)
    ON_UPDATE_COMMAND_UI(ID_BGERASER_LIMITS, &CBgEraserCt::OnUpdateLimits)
    ON_COMMAND(ID_BGERASER_SAMPLING, &CBgEraserCt::OnSampling)
    ON_UPDATE_COMMAND_UI(ID_BGERASER_SAMPLING, &CBgEraserCt::OnUpdateSampling)
    ON_COMMAND(ID_BGERASER_PROTECT, &CBgEraserCt::OnProtect)
    ON_UPDATE_COMMAND_UI(ID_BGERASER_PROTECT, &CBgEraserCt::OnUpdateProtect)
END_MESSAGE_MAP()

CBgEraserCt::CBgEraserCt() { RegisterWithMainFrame("BgEraserCt", 40); }

void CBgEraserCt::OnTolerance()
{
    CBgEraserMt* tool = BgEraser();
    // A typed 300 is stored as 255, the upper end that the tool also applies when it loads its
    // settings.
    if (const auto value = BarEditValue(ID_BGERASER_TOLERANCE); tool && value) tool->SetTolerance(std::clamp(*value, 0, 255));
}

void CBgEraserCt::OnUpdateTolerance(CCmdUI* pCmdUI)
{
    if (const CBgEraserMt* tool = BgEraser()) ShowEditValue(pCmdUI, tool->GetTolerance());
}

void CBgEraserCt::OnLimits()
{
    CBgEraserMt* tool = BgEraser();
    // The index is stored as it is; its meaning comes from the order in which the tool filled the
    // list.
    if (const auto index = BarComboIndex(ID_BGERASER_LIMITS); tool && index) tool->SetLimits(*index);
}

void CBgEraserCt::OnUpdateLimits(CCmdUI* pCmdUI)
{
    if (const CBgEraserMt* tool = BgEraser()) ShowComboIndex(pCmdUI, tool->GetLimits());
}

void CBgEraserCt::OnSampling()
{
    CBgEraserMt* tool = BgEraser();
    if (const auto index = BarComboIndex(ID_BGERASER_SAMPLING); tool && index) tool->SetSampling(*index);
}

void CBgEraserCt::OnUpdateSampling(CCmdUI* pCmdUI)
{
    if (const CBgEraserMt* tool = BgEraser()) ShowComboIndex(pCmdUI, tool->GetSampling());
}

void CBgEraserCt::OnProtect()
{
    // Flips the tool's flag; the button's check follows in OnUpdateProtect.
    if (CBgEraserMt* tool = BgEraser()) tool->SetProtectForeground(!tool->GetProtectForeground());
}

void CBgEraserCt::OnUpdateProtect(CCmdUI* pCmdUI)
{
    if (const CBgEraserMt* tool = BgEraser()) pCmdUI->SetCheck(tool->GetProtectForeground() ? 1 : 0);
}
