#include "src/dialogs/galleries/ColourRect.h"

#include "platform/ui/dialog/DialogControls.h"

#include <QPainter>

CColourRect::CColourRect(QWidget* parent) : QWidget(parent), CWnd(this) {}

void CColourRect::SetColour(COLORREF colour, bool notify)
{
    m_colour = colour;
    update();
    if (notify) NotifyParent(*this, kSwatchChanged);
}

void CColourRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
