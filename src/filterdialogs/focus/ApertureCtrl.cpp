/*
 * Draws a lens opening in a child widget. SetShape stores three values and asks for a repaint, and
 * paintEvent rebuilds the outline from them each time, so nothing drawn is kept between paints.
 */
#include "src/filterdialogs/focus/ApertureCtrl.h"

#include "platform/raster/filters/ApertureOutline.h"

#include <QPainter>

#include <algorithm>

ApertureCtrl::ApertureCtrl(QWidget* parent) : QWidget(parent), CWnd(this)
{
    // Qt then skips clearing the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ApertureCtrl::Create(const CRect& rect, CWnd* parent, UINT id)
{
    if (!parent) return false;
    setParent(parent->GetWidget());
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(id);
    // Qt hides a widget when setParent is called, so it has to be shown again.
    show();
    return true;
}

void ApertureCtrl::SetShape(int blades, int curvature, double angleRadians)
{
    m_blades = blades;
    m_curvature = curvature;
    m_angle = angleRadians;
    update();
}

void ApertureCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int cx = width() / 2, cy = height() / 2;
    // The radius is 40% of the shorter side: 50 by 60 pixels gives 20, which leaves a margin
    // around the circle.
    const int r = int(std::min(width(), height()) * 0.4);
    const auto outline = ApertureOutline::Build(r, m_blades, m_curvature, m_angle);
    painter.setPen(Qt::black);
    for (size_t i = 1; i < outline.size(); ++i)
        painter.drawLine(QPoint(cx + int(outline[i - 1].x + 0.5), cy + int(outline[i - 1].y + 0.5)),
                         QPoint(cx + int(outline[i].x + 0.5), cy + int(outline[i].y + 0.5)));
    painter.setPen(QColor(0xBF, 0xBF, 0xBF));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(cx, cy), r, r);
}
