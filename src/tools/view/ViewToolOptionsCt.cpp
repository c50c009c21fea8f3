/*
 * Connects the option-bar check boxes to the pan and zoom tools. The message map gives each box a
 * command handler that flips a switch and an update handler that shows it. The state lives in the
 * tools and none is kept here, so both handlers look the tool up on every call.
 */
#include "src/tools/view/ViewToolOptionsCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/ViewToolControls.h"
#include "src/tools/view/PanMt.h"
#include "src/tools/view/ZoomMt.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

template <class Tool>
Tool* FindTool(UINT id)
{
    // Gives null when the id has no tool or one of another type, and the callers check for that.
    return dynamic_cast<Tool*>(CToolManager::Instance().GetTool(int(id)));
}

// Enables the box with its tool and checks it as the switch stands.
void ShowSwitch(CCmdUI* pCmdUI, const void* tool, bool on)
{
    // The pointer serves just to tell whether the tool exists.
    pCmdUI->Enable(tool != nullptr);
    pCmdUI->SetCheck(on ? 1 : 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CViewToolOptionsCt, CBaseCt)
    ON_COMMAND(ID_PAN_SCROLL_ALL_WINDOWS, &CViewToolOptionsCt::OnScrollAllWindows)
    ON_UPDATE_COMMAND_UI(ID_PAN_SCROLL_ALL_WINDOWS, &CViewToolOptionsCt::OnUpdateScrollAllWindows)
    ON_COMMAND(ID_ZOOM_RESIZE_WINDOWS_TO_FIT, &CViewToolOptionsCt::OnResizeWindowsToFit)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_RESIZE_WINDOWS_TO_FIT, &CViewToolOptionsCt::OnUpdateResizeWindowsToFit)
    ON_COMMAND(ID_ZOOM_ALL_WINDOWS, &CViewToolOptionsCt::OnZoomAllWindows)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_ALL_WINDOWS, &CViewToolOptionsCt::OnUpdateZoomAllWindows)
END_MESSAGE_MAP()

CViewToolOptionsCt::CViewToolOptionsCt(CXTPMDIFrameWnd&) { RegisterWithMainFrame("VIEWTOOLCT", 30); }

void CViewToolOptionsCt::OnScrollAllWindows()
{
    // Without the tool the command has no effect.
    if (auto* pan = FindTool<CPanMt>(ID_TOOL_PAN)) pan->SetScrollAllWindows(!pan->GetScrollAllWindows());
}

void CViewToolOptionsCt::OnUpdateScrollAllWindows(CCmdUI* pCmdUI)
{
    const auto* pan = FindTool<CPanMt>(ID_TOOL_PAN);
    // The test of the pointer comes first, so a missing tool gives a disabled, unchecked box.
    ShowSwitch(pCmdUI, pan, pan && pan->GetScrollAllWindows());
}

void CViewToolOptionsCt::OnResizeWindowsToFit()
{
    // This just flips the switch; no window is resized here.
    if (auto* zoom = FindTool<CZoomMt>(ID_TOOL_ZOOM)) zoom->SetResizeWindowsToFit(!zoom->GetResizeWindowsToFit());
}

void CViewToolOptionsCt::OnUpdateResizeWindowsToFit(CCmdUI* pCmdUI)
{
    const auto* zoom = FindTool<CZoomMt>(ID_TOOL_ZOOM);
    ShowSwitch(pCmdUI, zoom, zoom && zoom->GetResizeWindowsToFit());
}

void CViewToolOptionsCt::OnZoomAllWindows()
{
    if (auto* zoom = FindTool<CZoomMt>(ID_TOOL_ZOOM)) zoom->SetZoomAllWindows(!zoom->GetZoomAllWindows());
}

void CViewToolOptionsCt::OnUpdateZoomAllWindows(CCmdUI* pCmdUI)
{
    const auto* zoom = FindTool<CZoomMt>(ID_TOOL_ZOOM);
    ShowSwitch(pCmdUI, zoom, zoom && zoom->GetZoomAllWindows());
}
