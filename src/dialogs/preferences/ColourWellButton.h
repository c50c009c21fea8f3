#pragma once
// CColourWellButton: a colour well of the preference pages: a button filled with its colour
// that opens the colour dialog; a colour chosen there becomes its colour and is reported.
#include "platform/win/WinTypes.h"

#include <QPushButton>

#include <functional>

class CColourWellButton : public QPushButton {
public:
    explicit CColourWellButton(COLORREF colour, QWidget* parent = nullptr);

    COLORREF GetColour() const { return m_colour; }
    // Shows the colour without reporting it.
    void SetColour(COLORREF colour);
    // Sets the colour and reports it as a choice would.
    void ChooseColour(COLORREF colour);
    std::function<void(COLORREF)> onChanged;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenColourDialog();

    COLORREF m_colour;
};
