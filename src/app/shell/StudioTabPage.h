#pragma once
// CStudioTabPage: the page a studio tab shows until its own dialog exists: its title, tab
// number and collapse flag; it remembers the commands sent to it and whether it was asked to
// come forward.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/RevealTab.h"

#include <string>
#include <vector>

class CStudioTabPage : public LXDockDialogBase, public IRevealTab {
public:
    CStudioTabPage(const std::string& title, int paneNumber, bool canCollapse);

    int GetPaneNumber() const override { return m_nPaneNumber; }
    bool GetPaneFlag() const override { return m_bCanCollapse; }
    const std::vector<UINT>& GetReceivedCommands() const { return m_commands; }
    void SetReveal(bool reveal) override { m_bReveal = reveal; }
    bool GetReveal() const { return m_bReveal; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nPaneNumber;
    bool m_bCanCollapse;
    std::vector<UINT> m_commands;
    bool m_bReveal = false;
};
