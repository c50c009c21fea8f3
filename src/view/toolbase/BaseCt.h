#pragma once
// CBaseCt: the base of every command target of the program (menu command targets, option
// bars, mouse tools). It is a framework command target with the UI library's observer part,
// so that it can sit in the main frame's command broadcast, answer commands and update
// requests through its message map, and hear every change of a document.
#include "platform/ui/core/Broadcast.h"

#include <string_view>

class CObject;
class CXTPControl;
class CXTPControlPopup;
class CXTPMDIFrameWnd;
class IDocumentView;
struct NMXTPCONTROL;

class CBaseCt : public CCmdTarget, public OUICmdTarget {
public:
    CBaseCt() = default;
    ~CBaseCt() override = default;

    // A document changed: the view that caused it (or null), the hint code and the hint
    // object. The main frame passes every hint of the views to every command target.
    virtual void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint);

    // An update request of a bar control that stands for another command (a fly-out button
    // showing a member) is answered under that command's id.
    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    bool OnReflectedCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo,
                           CCmdTarget* pSender) override;

    // A fly-out button shows a member: it executes the member's command and takes its icons.
    static void UpdateFlyoutButton(CXTPControlPopup* flyout, const CXTPControl* member);
    // The first visible split-button fly-out with the group id on the main frame's bars
    // shows the member, when its popup bar holds it.
    static void UpdateFlyout(int groupId, int memberId);
    // The same for a member of a popup nested in the fly-out's bar.
    static void UpdateSubFlyout(int groupId, int nestedPopupId, int memberId);
    // A spin step of an option bar's unit edit commits the value as Enter would, unless the
    // edit is held pressed; notifications raised by that commit are ignored.
    void OnSpinNotify(NMXTPCONTROL* record);

protected:
    // Joins the broadcast of the main frame (a target that handles commands does this in
    // its constructor). Without a main window or broadcast it reports "Verify failed" with
    // the module tag "Tavrin" and the caller's source name and line, and stays unregistered.
    bool RegisterWithMainFrame(std::string_view source, int line);
    // Joins the broadcast of the frame's studio tab with the pane id, so that the tab's
    // controls reach this target; the tab's broadcast, or null (reported as above) without one.
    OUIBroadcast* RegisterWithStudioTab(CXTPMDIFrameWnd& frame, int paneId, std::string_view source, int line);

private:
    int m_inSpinNotify = 0;
};
