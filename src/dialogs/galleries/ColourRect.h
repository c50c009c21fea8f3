#pragma once
// CColourRect: the colour well of the dialogs, placed over a placeholder: it shows one colour
// (0x00BBGGRR) and tells its parent of a colour picked in it (WM_COMMAND, code 0x300).
// Opening the colour selector from it comes with the colour selector.
#include "platform/ui/Wnd.h"
#include "src/dialogs/galleries/SwatchNotify.h"

#include <QWidget>

class CColourRect : public QWidget, public CWnd {
public:
    explicit CColourRect(QWidget* parent = nullptr);

    // Shows a colour; with notify, as a pick of the user's, the parent is told.
    void SetColour(COLORREF colour, bool notify = false);
    COLORREF GetColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_colour = 0xFFFFFF;
};
