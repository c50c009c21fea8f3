#pragma once
// CColourRect: the colour well of the dialogs, placed over a placeholder: it shows one colour
// (0x00BBGGRR). Opening the colour selector from it comes with the colour selector.
#include "platform/ui/Wnd.h"

#include <QWidget>

class CColourRect : public QWidget, public CWnd {
public:
    explicit CColourRect(QWidget* parent = nullptr);

    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_colour = 0xFFFFFF;
};
