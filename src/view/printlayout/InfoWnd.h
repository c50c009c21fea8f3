#pragma once
// CInfoWnd: the bar along the bottom of the print layout view: "Page n of m" between the
// "Previous Page" and "Next Page" buttons, which send their commands to the view.
#include "platform/ui/Wnd.h"

#include <QWidget>

class QLabel;
class QToolButton;
class CPrintLayoutView;

class CInfoWnd : public QWidget, public CWnd {
public:
    static constexpr int kHeight = 40;

    explicit CInfoWnd(CPrintLayoutView& view);

    // The page text and which buttons are enabled, from the layout's current page.
    void UpdatePageText();
    // Along the bottom of the view, the text and buttons centred.
    void RecalcLayout();

    QLabel* GetText() const { return m_text; }
    QToolButton* GetPreviousButton() const { return m_previous; }
    QToolButton* GetNextButton() const { return m_next; }

private:
    CPrintLayoutView& m_view;
    QLabel* m_text;
    QToolButton* m_previous;
    QToolButton* m_next;
};
