#include "src/view/dlgview/DlgView.h"

#include "platform/ui/view/QtMouseFlags.h"

#include <QMouseEvent>

namespace {

CPoint DlgViewPoint(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    return CPoint(p.x(), p.y());
}

} // namespace

void CDlgView::DrawFeedback(int mode)
{
    m_feedbackMode = mode;
    GetTool()->DrawFeedback(*this);
    m_feedbackMode = 0;
}

void CDlgView::HideToolFeedback(int mode)
{
    if (mode == 1 && m_hideCount > 0) return;
    if (m_hideCount++ == 0) DrawFeedback(mode);
}

void CDlgView::ShowToolFeedback(int mode)
{
    if (mode == 1 && m_hideCount != 1) return;
    if (--m_hideCount == 0) DrawFeedback(mode);
}

void CDlgView::mousePressEvent(QMouseEvent* event)
{
    IDlgViewTool* tool = GetTool();
    if (tool && event->button() == Qt::LeftButton)
        tool->OnLButtonDown(MouseKeyFlags(event->buttons(), event->modifiers()), DlgViewPoint(*event));
}

void CDlgView::mouseReleaseEvent(QMouseEvent* event)
{
    IDlgViewTool* tool = GetTool();
    if (!tool) return;
    const UINT flags = MouseKeyFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) tool->OnLButtonUp(flags, DlgViewPoint(*event));
    if (event->button() == Qt::RightButton) tool->OnRButtonUp(flags, DlgViewPoint(*event));
}

void CDlgView::mouseMoveEvent(QMouseEvent* event)
{
    if (IDlgViewTool* tool = GetTool()) tool->OnMouseMove(MouseKeyFlags(event->buttons(), event->modifiers()), DlgViewPoint(*event));
}
