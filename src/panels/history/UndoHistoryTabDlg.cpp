/*
 * Hosts the history list in a docking tab and keeps it current. The constructor hands the undo
 * history a callback that refreshes the list, and the destructor takes it back. Choices in the
 * list arrive as commands and are passed to OnSelChange. The functions at the end register the tab
 * and its command target and find the list through the main frame.
 */
#include "src/panels/history/UndoHistoryTabDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "src/panels/history/UndoHistoryListCtrl.h"
#include "src/undo/core/UndoHistory.h"

namespace {
constexpr UINT kHistoryTemplate = 577;
} // namespace

CUndoHistoryTabDlg::CUndoHistoryTabDlg() : LXDockDialogBase(kHistoryTemplate), m_list(new CUndoHistoryListCtrl(this))
{
    SetUndoHistoryRefresher([this] { m_list->Refresh(); });
    m_list->Refresh();
}

// The callback holds this object's address, so it must be replaced before the list and the tab are
// gone.
CUndoHistoryTabDlg::~CUndoHistoryTabDlg() { SetUndoHistoryRefresher({}); }

bool CUndoHistoryTabDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control's id and the high word the notification; other commands go to
    // the base class.
    if (LOWORD(DWORD(wParam)) == CUndoHistoryListCtrl::kControlId && HIWORD(DWORD(wParam)) == LBN_SELCHANGE) {
        m_list->OnSelChange();
        return true;
    }
    return LXDockDialogBase::OnCommand(wParam, lParam);
}

void CUndoHistoryTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    m_list->setGeometry(2, 5, std::max(width() - 4, 0), std::max(height() - 7, 0));
    m_list->update();
}

CUndoHistoryTabCt::CUndoHistoryTabCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithStudioTab(frame, CUndoHistoryTabDlg::kPaneId, "UndoHistoryTabCt", 30);
}

// Returns null if the main window is not such a frame or the frame has no history tab.
CUndoHistoryListCtrl* GetUndoHistoryListCtrl()
{
    auto* frame = dynamic_cast<CXTPMDIFrameWnd*>(AfxGetMainWnd());
    auto* tab = frame ? dynamic_cast<CUndoHistoryTabDlg*>(frame->GetStudioTab(CUndoHistoryTabDlg::kPaneId)) : nullptr;
    return tab ? &tab->GetList() : nullptr;
}

void RegisterHistoryTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    tabs.Add(CUndoHistoryTabDlg::kPaneId, [] { return std::make_unique<CUndoHistoryTabDlg>(); });
    targets.Add(CUndoHistoryTabCt::kFramePlace,
                [](CXTPMDIFrameWnd& frame) { return std::make_unique<CUndoHistoryTabCt>(frame); });
}
