/*
 * Draws a button filled with a colour and lets the user change it. A click opens the colour
 * dialog, and an accepted colour passes through ChooseColour, which stores it, repaints and calls
 * onChanged.
 */
#include "src/dialogs/preferences/ColourWellButton.h"

#include <QColorDialog>
#include <QPainter>

namespace {

// A COLORREF holds red in its lowest byte, then green, then blue, so 0x0000FF is pure red.
// OpenColourDialog packs the bytes in the same order.
QColor WellQColor(COLORREF colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

} // namespace

CColourWellButton::CColourWellButton(COLORREF colour, QWidget* parent) : QPushButton(parent), m_colour(colour)
{
    setMinimumSize(40, 22);
    connect(this, &QPushButton::clicked, this, [this] { OpenColourDialog(); });
}

void CColourWellButton::SetColour(COLORREF colour)
{
    m_colour = colour;
    update();
}

void CColourWellButton::ChooseColour(COLORREF colour)
{
    SetColour(colour);
    if (onChanged) onChanged(colour);
}

void CColourWellButton::OpenColourDialog()
{
    const QColor chosen = QColorDialog::getColor(WellQColor(m_colour), this);
    // Cancelling the dialog returns an invalid colour, which leaves the well unchanged and reports
    // nothing.
    if (chosen.isValid()) ChooseColour(COLORREF(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16)));
}

void CColourWellButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // Painted after the button itself and inset by 5 pixels, so the button's frame stays visible
    // around the colour.
    painter.fillRect(rect().adjusted(5, 5, -5, -5), WellQColor(m_colour));
}
