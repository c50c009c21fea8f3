#pragma once
// CGuideTabDlg: the How To tab. Back and Home buttons above the guide viewer; Home shows the
// start page, the machine settings' "GuidePath" in "Misc" (an empty page without one), and the
// folder holding it is the guide folder; Back steps back through the viewer's history.
// "Do It For Me" links run their script through RunDoItScript.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/panels/howto/HelpBrowser.h"

class CButton;

class CGuideTabDlg : public LXDockDialogBase {
public:
    static constexpr int kPaneId = 41110;
    static constexpr UINT kHomeId = 1219;
    static constexpr UINT kBackId = 1220;

    explicit CGuideTabDlg(CHelpBrowser::ExternalOpener openExternal);

    int GetPaneNumber() const override { return 30; }
    CHelpBrowser& GetBrowser() const { return *m_browser; }
    void GoHome();

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CButton* m_back;
    CButton* m_home;
    CHelpBrowser* m_browser;
};

// The tab, whose links to other places open through the opener (the desktop's browser).
void RegisterGuideTab(StudioTabRegistry& tabs, CHelpBrowser::ExternalOpener openExternal);
