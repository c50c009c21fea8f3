#pragma once
// CUndoHistoryTabDlg: the History tab. It holds the history list, which the document's
// command stack refreshes through the tab while the tab exists. CUndoHistoryTabCt is the
// command target that observes the tab.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CUndoHistoryListCtrl;

class CUndoHistoryTabDlg : public LXDockDialogBase {
public:
    static constexpr int kPaneId = 212;

    CUndoHistoryTabDlg();
    ~CUndoHistoryTabDlg() override;

    int GetPaneNumber() const override { return 67; }
    CUndoHistoryListCtrl& GetList() const { return *m_list; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CUndoHistoryListCtrl* m_list;
};

// The History tab's target: it has no commands; it only joins the tab's broadcast.
class CUndoHistoryTabCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 9;
    explicit CUndoHistoryTabCt(CXTPMDIFrameWnd& frame);
};

// The list of the main frame's History tab, or null.
CUndoHistoryListCtrl* GetUndoHistoryListCtrl();

void RegisterHistoryTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
