/*
 * Holds the last pressure, range and availability it was given and paints from these alone, so
 * SetPressure has only to store them and ask for a repaint.
 */
#include "src/dialogs/pressurestudio/PressureBarWnd.h"

#include "platform/ui/dialog/Dialog.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CPressureBarWnd::CPressureBarWnd() : CWnd(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CPressureBarWnd::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    return true;
}

void CPressureBarWnd::SetPressure(int pressure, int range, bool available)
{
    m_pressure = pressure;
    m_range = range;
    m_available = available;
    update();
}

void CPressureBarWnd::paintEvent(QPaintEvent*)
{
    if (m_pressure < 0 || rect().isEmpty()) return;
    QPainter painter(this);
    const QColor frame = m_available ? palette().color(QPalette::Highlight).lighter(125) : QColor(kGreyFrameColour);
    painter.fillRect(rect(), frame);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, m_available ? QColor(Qt::white) : QColor(kGreyInsideColour));
    // A range of 0 counts as 1, which avoids dividing by zero. Pressure 256 of 1024 with an inside
    // 200 wide gives a bar of 50, and a pressure above the range stops at the full width.
    const double part = double(m_pressure) / std::max(m_range, 1);
    const int bar = std::clamp(int(std::lround(part * inside.width())), 0, inside.width());
    painter.fillRect(QRect(inside.left(), inside.top(), bar, inside.height()),
                     QColor(m_available ? kBarColour : kGreyBarColour));
}
