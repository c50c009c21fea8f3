#include "src/view/toolbase/BaseCt.h"

#include "platform/common/Assert.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/win/Debug.h"

void CBaseCt::OnUpdate(IDocumentView*, LPARAM, CObject*) {}

bool CBaseCt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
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
    broadcast->AddObserver(this);
    AddBroadcast(broadcast);
    return true;
}
