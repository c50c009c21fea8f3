/*
 * Turns option-bar and fly-out commands into calls on the registered warp tool and shows the
 * tool's state in the controls. The warp's settings aren't kept here: handlers that need the tool
 * look it up again at each call and cope with its absence. A mode command sets the mode before it
 * selects the tool, so the tool is already in its new mode when it becomes current.
 */
#include "src/tools/warp/WarpCt.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/warp/WarpControls.h"
#include "src/tools/warp/WarpMt.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <utility>

namespace {

CWarpMt* WarpTool() { return dynamic_cast<CWarpMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_WARP))); }

// The mode values leave out 2, so a mode doesn't follow from a command's place in this list:
// ID_WARP_PUNCH is at index 2 but gives 3.
constexpr std::pair<UINT, int> kWarpModeCommands[] = {
    {ID_WARP_ELASTIC, CWarpMt::kElastic},        {ID_WARP_THICKTHIN, CWarpMt::kThickThin},
    {ID_WARP_PUNCH, CWarpMt::kPunch},            {ID_WARP_PINCH, CWarpMt::kPinch},
    {ID_WARP_TWIRL_CW, CWarpMt::kTwirlClockwise}, {ID_WARP_TWIRL_ACW, CWarpMt::kTwirlAnticlockwise},
    {ID_WARP_RECONSTRUCT, CWarpMt::kUnwarp},
};

} // namespace

// The range entries pass on any id between their two ends, so OnMode and OnUpdateMode go through
// ModeOfCommand instead of trusting the id.
BEGIN_MESSAGE_MAP(CWarpCt, CBaseCt)
    ON_COMMAND(ID_WARP_OPACITY, &CWarpCt::OnOpacity)
    ON_UPDATE_COMMAND_UI(ID_WARP_OPACITY, &CWarpCt::OnUpdateOpacity)
    ON_COMMAND_RANGE(ID_WARP_ELASTIC, ID_WARP_RECONSTRUCT, &CWarpCt::OnMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WARP_ELASTIC, ID_WARP_RECONSTRUCT, &CWarpCt::OnUpdateMode)
    ON_COMMAND(ID_WARP_REFINE, &CWarpCt::OnRefine)
    ON_UPDATE_COMMAND_UI(ID_WARP_REFINE, &CWarpCt::OnUpdateRefine)
    ON_COMMAND(ID_WARP_QUALITY, &CWarpCt::OnQuality)
    ON_UPDATE_COMMAND_UI(ID_WARP_QUALITY, &CWarpCt::OnUpdateQuality)
END_MESSAGE_MAP()

CWarpCt::CWarpCt() { RegisterWithMainFrame("WarpCt", 49); }

int CWarpCt::ModeOfCommand(UINT id)
{
    const auto* found = std::find_if(std::begin(kWarpModeCommands), std::end(kWarpModeCommands),
                                     [id](const auto& entry) { return entry.first == id; });
    return found == std::end(kWarpModeCommands) ? -1 : found->second;
}

void CWarpCt::OnOpacity()
{
    CWarpMt* tool = WarpTool();
    // The value is held to 0 to 100: 150 becomes 100 and -5 becomes 0. When the box yields no
    // value the opacity stays as it is.
    if (const auto value = BarEditValue(ID_WARP_OPACITY); tool && value) tool->SetOpacity(std::clamp(*value, 0, 100));
}

void CWarpCt::OnUpdateOpacity(CCmdUI* pCmdUI)
{
    if (const CWarpMt* tool = WarpTool()) ShowEditValue(pCmdUI, tool->GetOpacity());
}

void CWarpCt::OnMode(UINT id)
{
    CWarpMt* tool = WarpTool();
    const int mode = ModeOfCommand(id);
    if (!tool || mode < 0) return;
    tool->SetWarpMode(mode);
    UpdateFlyout(int(ID_TOOL_WARP), int(id));
    // SendMessage returns only once the tool's command has been handled; without a main window the
    // manager selects the tool directly.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_WARP));
    else CToolManager::Instance().SelectTool(int(ID_TOOL_WARP));
}

void CWarpCt::OnUpdateMode(CCmdUI* pCmdUI)
{
    const CWarpMt* tool = WarpTool();
    const CTavrinDoc* document = GetActiveDocument();
    // Having no document doesn't disable the modes; a playing animation does.
    pCmdUI->Enable(tool && !(document && document->IsAnimationPlaying()));
    pCmdUI->SetCheck(tool && CToolManager::Instance().GetCurrentToolId() == int(ID_TOOL_WARP) &&
                             tool->GetWarpMode() == ModeOfCommand(pCmdUI->m_nID)
                         ? 1
                         : 0);
}

void CWarpCt::OnRefine()
{
    if (CWarpMt* tool = WarpTool()) tool->Refine();
}

void CWarpCt::OnUpdateRefine(CCmdUI* pCmdUI)
{
    const CWarpMt* tool = WarpTool();
    pCmdUI->Enable(tool && tool->CanRefine());
}

void CWarpCt::OnQuality()
{
    CWarpMt* tool = WarpTool();
    const auto* slider = dynamic_cast<const CXTPControlSlider*>(BarControl(ID_WARP_QUALITY));
    if (tool && slider) tool->SetQuality(slider->GetPos());
}

void CWarpCt::OnUpdateQuality(CCmdUI* pCmdUI) { pCmdUI->Enable(true); }
