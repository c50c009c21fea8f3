#pragma once
// LXDockDialogBase: the base of the studio tab dialogs that the docking panes host. The pane
// forwards its queries here: the help topic (0 for none), the dialog's own menu items for
// the tab header, whether the tab may collapse, the preferred size, and the theme and idle
// refreshes. A minimal base: the studio controls complete it.
#include "platform/ui/dock/DockPane.h"
#include "platform/win/Geometry.h"

#include <QWidget>

#include <vector>

class LXDockDialogBase : public QWidget {
public:
    using QWidget::QWidget;

    virtual int GetHelpTopic() const { return 0; }
    virtual std::vector<OUI::Dock::PaneMenuItem> GetOwnMenu() const { return {}; }
    virtual bool CanCollapse() const { return true; }
    virtual void UpdateThemeColours() {}
    // Leaves the size unchanged by default.
    virtual void GetPreferredSize(CSize&) const {}
    virtual void OnUpdateStatusBar() {}
    virtual void DoUpdateCmdUI(int) {}
    // A command sent to the tab (1793 to the Adjustments tab after a profile loads).
    virtual void OnTabCommand(UINT) {}
};

// The page a studio tab shows until its own dialog exists: its title, help topic and
// collapse flag; it remembers the commands sent to it.
class CStudioTabPage : public LXDockDialogBase {
public:
    CStudioTabPage(const std::string& title, int helpTopic, bool canCollapse);

    int GetHelpTopic() const override { return m_nHelpTopic; }
    bool CanCollapse() const override { return m_bCanCollapse; }
    void OnTabCommand(UINT id) override { m_commands.push_back(id); }
    const std::vector<UINT>& GetReceivedCommands() const { return m_commands; }

private:
    int m_nHelpTopic;
    bool m_bCanCollapse;
    std::vector<UINT> m_commands;
};
