#pragma once
// OUIDialog: the UI library's dialog for panes that a docking pane hosts. It is also a
// broadcast: command targets that observe it are offered the commands and notifications of
// its controls before the dialog's own message map.
#include "platform/ui/core/Broadcast.h"
#include "platform/ui/dialog/Dialog.h"

class OUIDialog : public CDialog, public OUIBroadcast {
public:
    explicit OUIDialog(UINT templateId, const OCResourceModule* module = nullptr);

    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Idle refreshes that the host runs while the pane is visible; nothing to do by default.
    virtual void OnUpdateStatusBar() {}
    virtual void DoUpdateCmdUI(int) {}
};
