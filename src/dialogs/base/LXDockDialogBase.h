#pragma once
// LXDockDialogBase: the base of the studio tab panes that docking panes host. It paints in the
// docked panes' themed colours and answers the docking pane's questions: its pane number, its
// menu, its flag and its best size; the docking pane passes theme changes on to it.
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/dialog/OUIDialog.h"
#include "src/dialogs/base/ThemeColours.h"

#include <vector>

class LXDockDialogBase : public OUIDialog {
public:
    explicit LXDockDialogBase(UINT templateId);
    ~LXDockDialogBase() override;

    virtual int GetPaneNumber() const { return 0; }
    // The tab's menu as the menu manager holds it; null for none.
    virtual const std::vector<MenuItemDef>* GetPaneMenu() const { return nullptr; }
    virtual bool GetPaneFlag() const { return true; }
    // Reads the colours again and refreshes the pane and its controls.
    virtual void UpdateThemeColours();
    // May change the best size (pixels) that the docking pane proposes.
    virtual void AdjustBestSize(CSize& size) const { (void)size; }

    const ThemeColours& GetColours() const { return m_colours; }

private:
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);

    ThemeColours m_colours;
    DECLARE_MESSAGE_MAP()
};
