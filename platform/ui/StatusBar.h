#pragma once
// CStatusBar: the framework's status bar. Pane 0 (ID_SEPARATOR) shows messages and the
// prompts of menu items and buttons under the pointer (without the '|' marks that set off
// the mouse actions in them), "Ready" otherwise; the other panes are indicators named by
// their ids, each as wide as its string-table text and empty until its text is set.
#include "platform/ui/Wnd.h"

#include <QStatusBar>

#include <span>
#include <vector>

class CCmdTarget;
class QLabel;
class QProgressBar;

constexpr UINT ID_SEPARATOR = 0;
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001; // "Ready"

class CStatusBar : public QStatusBar, public CWnd {
public:
    CStatusBar(QWidget* parent, UINT nID);

    // Replaces the panes; false when an id appears twice.
    bool SetIndicators(std::span<const UINT> ids);
    int GetCount() const { return int(m_ids.size()); }
    // The index of a pane, -1 when it has none.
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    bool SetPaneText(int index, const std::string& text);
    // A pane's least width in pixels (a longer text widens it) and whether it takes the room
    // the others leave; only pane 0 may stretch. False for a pane that does not exist.
    bool SetPaneInfo(int index, int width, bool stretch);
    bool GetPaneInfo(int index, int& width, bool& stretch) const;
    std::string GetPaneText(int index) const;
    // Asks the target's update handlers for the indicators' texts, as the framework does
    // while idle; an indicator without a handler keeps its text.
    void UpdatePanes(CCmdTarget* target);
    // The widget of an indicator (index 1 and up), null otherwise.
    QWidget* PaneWidget(int index) const;

    // The progress pane: a caption and a bar of 0 to range, left of the indicators, in the
    // message's place; one at a time. Creating it again replaces the one there. It shows at
    // once, also while the operation keeps the event loop from running.
    void CreateProgress(UINT id, const std::string& caption, int range, int position);
    // False when the pane does not exist.
    bool SetProgress(UINT id, int position);
    void DestroyProgress(UINT id);
    // The pane's bar and caption; null and empty while it does not exist.
    QProgressBar* GetProgressBar(UINT id) const;
    std::string GetProgressCaption(UINT id) const;

private:
    std::vector<UINT> m_ids;
    std::vector<QLabel*> m_indicators; // one per pane after the first
    int m_messageWidth = 0;
    bool m_messageStretches = true;
    UINT m_progressId = 0;
    QWidget* m_progressPane = nullptr; // holds the caption and the bar
    QLabel* m_progressCaption = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
