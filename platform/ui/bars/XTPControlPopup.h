#pragma once
// CXTPControlPopup: a control that opens a popup bar: a menu of the menu bar, a submenu, or
// a tool fly-out. The split-button kind also runs its own command when clicked. The popup
// bar is owned by the control; when none was given, the site is asked for one
// (XTPM_CREATECOMMANDBAR) the first time it is needed, and an empty popup bar is made when
// the site declines.
#include "platform/ui/bars/XTPControl.h"

class CXTPControlPopup : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlPopup)
public:
    CXTPControlPopup();
    ~CXTPControlPopup() override;

    // The popup bar, made on first use.
    CXTPCommandBar* GetCommandBar();
    // The popup bar if there is one yet.
    CXTPCommandBar* GetCommandBar() const { return m_commandBar.get(); }
    // Takes the bar; a previous bar is destroyed.
    void SetCommandBar(CXTPCommandBar* bar);

    void Copy(const CXTPControl* source, bool recursive = false) override;

protected:
    void OnSyncAction(QAction* action) override;

private:
    std::unique_ptr<CXTPCommandBar> m_commandBar;
};
