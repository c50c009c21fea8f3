#pragma once
// CColourRect: the colour well: it shows one colour (0x00BBGGRR), and a click opens the
// Colour Selector, which the well follows while it is open (message 33768) when it is
// tracking; Cancel gives a tracking well its old colour back. A selectable well is one of a
// pair (foreground and background): its first click only selects it (WM_COMMAND, BN_CLICKED).
// Changes reach the parent as WM_COMMAND with code 0x300.
#include "platform/ui/Wnd.h"
#include "src/dialogs/galleries/SwatchNotify.h"

#include <QWidget>

class CColourRect : public QWidget, public CWnd {
public:
    explicit CColourRect(QWidget* parent = nullptr);

    // A different colour is shown; with notify the parent is told. The same colour does nothing.
    void SetColour(COLORREF colour, bool notify = false);
    COLORREF GetColour() const { return m_colour; }
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    bool IsSelectable() const { return m_selectable; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    void SetGreyed(bool greyed);

    // Accepts the colours its open selector pushes and restores its colour on Cancel.
    bool m_tracking = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OpenSelector();
    LRESULT OnColourPushed(WPARAM wParam, LPARAM);

    COLORREF m_colour = 0;
    bool m_selectable = false;
    bool m_selected = false;
    bool m_greyed = false;
    DECLARE_MESSAGE_MAP()
};
