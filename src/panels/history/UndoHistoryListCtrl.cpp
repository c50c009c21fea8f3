/*
 * Lists the command stack of the active document and walks that stack to the entry the user picks.
 * Refresh rebuilds the entries and sets m_current to the present state; OnSelChange compares the
 * selection with m_current and undoes or redoes one step at a time until they meet. While a walk
 * runs the document is marked busy, which makes Refresh return at once, so the entries and
 * m_current hold still under the loop.
 */
#include "src/panels/history/UndoHistoryListCtrl.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/panels/history/HistoryTabStrings.h"
#include "src/tools/ToolCommandIds.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/progress/TavrinProgress.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>

namespace {

// Holds the wait cursor and the frozen view for the time of one walk through the history.
class HistoryWalkScope {
public:
    explicit HistoryWalkScope(CTavrinDoc& document) : m_document(document)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_document.BeginEdit();
        if ((m_view = CTavrinView::GetMDIActiveView())) m_view->GetWidget()->setUpdatesEnabled(false);
        m_document.SetBusy(true);
    }
    // The busy mark is taken off before the update is sent out, since a Refresh during that update
    // would otherwise be turned away. The view may paint again only after the edit has ended.
    ~HistoryWalkScope()
    {
        m_document.SetBusy(false);
        m_document.SetModifiedAndUpdateAll(0);
        m_document.EndEdit();
        if (m_view) m_view->GetWidget()->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    HistoryWalkScope(const HistoryWalkScope&) = delete;
    HistoryWalkScope& operator=(const HistoryWalkScope&) = delete;

private:
    CTavrinDoc& m_document;
    CTavrinView* m_view = nullptr;
};

// Undoes (or redoes) one step; false when the step failed and the stack did not move.
bool TakeHistoryStep(LumivexCmdStack& stack, bool undo)
{
    // An undo lowers this size and a redo raises it, so an unchanged size means that no step was
    // taken, even if nothing was thrown.
    const int before = stack.UndoSize();
    try {
        undo ? stack.Undo() : stack.Redo();
    } catch (...) {
        // A step that throws stays where it was; the walk ends there.
        return false;
    }
    return stack.UndoSize() != before;
}

} // namespace

CUndoHistoryListCtrl::CUndoHistoryListCtrl(QWidget* parent) : CListBox(parent)
{
    SetDlgCtrlID(kControlId);
}

void CUndoHistoryListCtrl::Refresh()
{
    CTavrinDoc* document = GetActiveDocument();
    if (document && document->IsBusy()) return;
    // Keeps the list's own signals quiet during the rebuild, so that setting the selection is not
    // taken for a choice by the user.
    const QSignalBlocker quiet(this);
    ResetContent();
    const LumivexCmdStack* stack = GetCommandStack(document);
    if (!stack) return;
    m_current = 0;
    AddString(OCResString(IDS_HISTORY_ROOT, HistoryTabStrings::Module()).str());
    // The highest index is the oldest step, so counting down lists old to new. With three undo
    // steps and two to redo the list has six entries and m_current ends at 3. A null step gets no
    // entry and is not counted.
    for (int n = stack->UndoSize() - 1; n >= 0; --n)
        if (const OCCmd* step = stack->GetUndo(n)) {
            AddString(step->GetDescription(0));
            ++m_current;
        }
    for (int n = 0; n < stack->RedoSize(); ++n)
        if (const OCCmd* step = stack->GetRedo(n)) AddString(step->GetDescription(0));
    SetCurSel(m_current);
    Colour();
}

void CUndoHistoryListCtrl::OnSelChange()
{
    const int selected = GetCurSel();
    CTavrinDoc* document = GetActiveDocument();
    LumivexCmdStack* stack = GetCommandStack(document);
    // Picking the present state, or having no selection or stack, must not open a walk, which
    // would mark the document as modified when it closes.
    if (selected < 0 || !stack || selected == m_current) return;
    bool failed = false;
    {
        HistoryWalkScope walk(*document);
        const int tool = CToolManager::Instance().GetCurrentToolId();
        // Any tool but this one is exchanged for the zoom tool during the walk and chosen again
        // afterwards, also when a step failed.
        const bool keepTool = tool == int(ID_TOOL_PAINTSELECTION);
        if (!keepTool) CTavrinView::SendMainFrameCommand(ID_TOOL_ZOOM);
        const bool undo = selected < m_current;
        CTavrinProgress progress;
        progress.SetFrame(GetProgressSink(),
                          OCResString(undo ? IDS_PERFORMING_UNDO_STEPS : IDS_PERFORMING_REDO_STEPS,
                                      HistoryTabStrings::Module()).str());
        // From entry 5 to entry 2 the range is 3, one for each step to undo.
        progress.SetRange(0, std::abs(selected - m_current), 1, false);
        progress.Start();
        progress.Step();
        while (m_current != selected && !failed) {
            failed = !TakeHistoryStep(*stack, undo);
            // Moves only after a step that worked, so on a failure m_current still names the state
            // that was reached.
            if (!failed) m_current += undo ? -1 : 1;
            progress.Step();
        }
        progress.Finish();
        if (!keepTool) CTavrinView::SendMainFrameCommand(UINT(tool));
    }
    // This has to come after the block above: until the walk scope is destroyed the document is
    // busy and Refresh would do nothing.
    if (failed)
        Refresh();
    else
        Colour();
}

void CUndoHistoryListCtrl::Colour()
{
    const int selected = GetCurSel();
    for (int index = 0; index < GetCount(); ++index) {
        // With entry 3 selected, entries 4 and up are redoable; with no selection none is.
        const bool redoable = selected >= 0 && index > selected;
        item(index)->setForeground(QColorFromRef(GetSysColor(redoable ? COLOR_BTNTEXT : COLOR_WINDOWTEXT)));
        item(index)->setBackground(QColorFromRef(GetSysColor(redoable ? COLOR_BTNFACE : COLOR_WINDOW)));
    }
    update();
}
