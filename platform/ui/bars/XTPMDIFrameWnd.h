#pragma once
// CXTPMDIFrameWnd: the framework's MDI frame with command bars. It creates the bars'
// collection on request, keeps their command states up to date when the application is
// idle, and translates shortcut keys through the accelerator library.
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/bars/XTPCommandBars.h"

class OUIBroadcast;

class CXTPMDIFrameWnd : public CMDIFrameWnd {
public:
    CXTPMDIFrameWnd();
    ~CXTPMDIFrameWnd() override;

    // Creates the command bars (once); false when they exist already.
    bool InitCommandBars();
    CXTPCommandBars* GetCommandBars() const { return m_commandBars.get(); }
    // The broadcast of the docked studio tab with a pane id, which the tab's command target
    // observes; null when the frame holds no such tab.
    virtual OUIBroadcast* GetStudioTab(int paneId) const
    {
        (void)paneId;
        return nullptr;
    }

    // The command bars' key handling: a key that is a shortcut of the current keyboard
    // context runs its command, and so does a key of the frame's accelerator table whose
    // command the context holds no row for (the table the shortcut manager names).
    bool PreTranslateMessage(MSG* pMsg) override;
    // Lays the command bars out now, then the frame.
    void RecalcLayout(bool bNotify = true) override;

protected:
    void OnIdleUpdateCmdUI() override;
    // Destroys the command bars (before the frame's widgets go).
    void DeleteCommandBars();

private:
    std::unique_ptr<CXTPCommandBars> m_commandBars;
};
