/*
 * Paints a plain colour or an owned gradient and reports left clicks to the parent. The setters
 * only store state and request a repaint; ColumnColour then decides for each column, with a
 * gradient taking precedence over the colour.
 */
#include "src/dialogs/controls/ColourSwatch.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"

#include <QMouseEvent>
#include <QPainter>

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent), CWnd(this) { setCursor(Qt::PointingHandCursor); }

void ColourSwatch::SetColour(COLORREF colour)
{
    // The top byte is dropped before the comparison, so colours differing only there count as
    // equal.
    colour &= 0xFFFFFF;
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void ColourSwatch::SetGradient(Kernel::CGradientSolid* gradient)
{
    m_gradient = Kernel::CPtr<Kernel::CGradientSolid>(gradient);
    update();
}

void ColourSwatch::SetSelected(bool selected)
{
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

COLORREF ColourSwatch::ColumnColour(int x) const
{
    // With width 101, column 50 samples 0.5 and column 100 the end. A one-pixel swatch falls back
    // to the plain colour, avoiding a division by zero.
    const int span = width() - 1;
    if (!m_gradient || span <= 0) return m_colour;
    return m_gradient->GetRGBValue(double(x) / span) & 0xFFFFFF;
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    if (!isEnabled()) {
        painter.fillRect(r, QColorFromRef(GetSysColor(COLOR_BTNFACE)));
        return;
    }
    for (int x = 0; x < r.width(); ++x) {
        painter.setPen(QColorFromRef(ColumnColour(x)));
        painter.drawLine(x, 0, x, r.height() - 1);
    }
    painter.setPen(m_selected ? Qt::black : Qt::white);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
    // shrink.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void ColourSwatch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) NotifyParent(*this, BN_CLICKED);
}
