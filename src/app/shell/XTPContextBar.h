#pragma once
// XTPContextBar: the context toolbar (command bar 1321), which shows the current tool's
// options. It is also a broadcast: the option bars that observe it hear the commands and
// update requests of its controls before anything else does.
#include "platform/ui/bars/XTPToolBar.h"
#include "platform/ui/core/Broadcast.h"

class XTPContextBar : public CXTPToolBar, public OUIBroadcast {
    DECLARE_DYNCREATE(XTPContextBar)
public:
    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
