#pragma once
// CStudioTabPage: the page a studio tab shows until its own dialog exists: its title, tab
// number and collapse flag; it remembers the commands sent to it.
#include "src/dialogs/base/LXDockDialogBase.h"

#include <string>
#include <vector>

class CStudioTabPage : public LXDockDialogBase {
public:
    CStudioTabPage(const std::string& title, int paneNumber, bool canCollapse);

    int GetPaneNumber() const override { return m_nPaneNumber; }
    bool GetPaneFlag() const override { return m_bCanCollapse; }
    const std::vector<UINT>& GetReceivedCommands() const { return m_commands; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nPaneNumber;
    bool m_bCanCollapse;
    std::vector<UINT> m_commands;
};
