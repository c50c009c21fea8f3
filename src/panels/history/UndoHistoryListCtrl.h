#pragma once
// CUndoHistoryListCtrl: the History tab's list. It shows "Root", then the active document's
// undo steps from the oldest to the newest, then the steps that can be redone, with the
// present state selected; choosing another entry undoes or redoes the steps between in one
// operation.
#include "platform/ui/dialog/DialogControls.h"

class CUndoHistoryListCtrl : public CListBox {
public:
    static constexpr UINT kControlId = 2417;

    explicit CUndoHistoryListCtrl(QWidget* parent = nullptr);

    // Rebuilds the list from the active document's stack; nothing while the document steps
    // through its history.
    void Refresh();
    // Steps the active document's history to the selected entry. A step that fails ends the
    // walk there, and the list is rebuilt from what the stack then holds.
    void OnSelChange();
    // The entry of the present state; -1 before the first refresh.
    int GetCurrentIndex() const { return m_current; }

private:
    // Done steps in window colours, the present one selected, redoable ones in button colours.
    void Colour();

    int m_current = -1;
};
