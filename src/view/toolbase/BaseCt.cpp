/*
 * Links command targets to the broadcasts that feed them and keeps fly-out buttons in step with
 * the member they show. A target joins the main frame's or a studio tab's broadcast, and update
 * requests that then arrive are answered under the control's execute id. UpdateFlyoutButton sets
 * that execute id, so both halves depend on each other.
 */
#include "src/view/toolbase/BaseCt.h"

#include "platform/common/Assert.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPCommandBar.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/win/Debug.h"

void CBaseCt::OnUpdate(IDocumentView*, LPARAM, CObject*) {}

bool CBaseCt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only update requests are renumbered, and only for an execute id of 1 or more; with 0 or
    // below, the request keeps the id it came with.
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
        CXTPControl* control = CXTPControl::FromUI(static_cast<CCmdUI*>(pExtra));
        if (control && control->GetExecuteID() >= 1) nID = UINT(control->GetExecuteID());
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CBaseCt::OnReflectedCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo, CCmdTarget*)
{
    return OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CBaseCt::RegisterWithMainFrame(std::string_view source, int line)
{
    auto* broadcast = dynamic_cast<OUIBroadcast*>(AfxGetMainWnd());
    if (!broadcast) {
        if (OCAssertFailed("Verify failed", "Tavrin", source, line)) DebugBreakIfAttached();
        return false;
    }
    // The link is made on both sides: the broadcast gets this observer and the target gets the
    // broadcast.
    broadcast->AddObserver(this);
    AddBroadcast(broadcast);
    return true;
}

OUIBroadcast* CBaseCt::RegisterWithStudioTab(CXTPMDIFrameWnd& frame, int paneId, std::string_view source, int line)
{
    OUIBroadcast* tab = frame.GetStudioTab(paneId);
    if (!tab) {
        if (OCAssertFailed("Verify failed", "Tavrin", source, line)) DebugBreakIfAttached();
        return nullptr;
    }
    tab->AddObserver(this);
    AddBroadcast(tab);
    return tab;
}

namespace {

CXTPControlPopup* FindFlyout(int groupId)
{
    auto* frame = dynamic_cast<CXTPMDIFrameWnd*>(AfxGetMainWnd());
    CXTPCommandBars* bars = frame ? frame->GetCommandBars() : nullptr;
    return bars ? dynamic_cast<CXTPControlPopup*>(bars->FindControl(xtpControlSplitButtonPopup, groupId, true, false))
                : nullptr;
}

const CXTPControl* FindInPopup(CXTPControlPopup* popup, int id)
{
    const CXTPCommandBar* bar = popup ? popup->GetCommandBar() : nullptr;
    return bar ? bar->GetControls()->FindControl(id) : nullptr;
}

} // namespace

void CBaseCt::UpdateFlyoutButton(CXTPControlPopup* flyout, const CXTPControl* member)
{
    if (!flyout || !member) return;
    // Set before the icon test, so the command follows the member even when the icons already
    // match and no redraw is needed.
    flyout->SetExecuteID(member->GetID());
    if (flyout->GetIconId() == member->GetID() && flyout->GetCustomIconId() == member->GetCustomIconId()) return;
    flyout->SetIconId(member->GetID());
    flyout->SetCustomIconId(member->GetCustomIconId());
    flyout->RedrawParent();
}

void CBaseCt::UpdateFlyout(int groupId, int memberId)
{
    CXTPControlPopup* flyout = FindFlyout(groupId);
    UpdateFlyoutButton(flyout, FindInPopup(flyout, memberId));
}

void CBaseCt::UpdateSubFlyout(int groupId, int nestedPopupId, int memberId)
{
    CXTPControlPopup* flyout = FindFlyout(groupId);
    // A missing fly-out, or an id that is not a popup, becomes null here and passes through
    // FindInPopup to UpdateFlyoutButton, which then does nothing.
    auto* nested = dynamic_cast<CXTPControlPopup*>(const_cast<CXTPControl*>(FindInPopup(flyout, nestedPopupId)));
    UpdateFlyoutButton(flyout, FindInPopup(nested, memberId));
}

void CBaseCt::OnSpinNotify(NMXTPCONTROL* record)
{
    // OnExecute may raise another notification before it returns; the flag makes that inner call
    // leave at once instead of committing again.
    if (m_inSpinNotify || !record || !record->pControl) return;
    m_inSpinNotify = 1;
    auto* edit = dynamic_cast<CXTPUnitEdit*>(record->pControl);
    if (!edit || !edit->GetPressed()) record->pControl->OnExecute();
    m_inSpinNotify = 0;
}
