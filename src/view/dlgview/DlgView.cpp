/*
 * Passes mouse events to the current dialog tool and keeps the count that decides when the tool's
 * XOR feedback is drawn or erased.
 */
#include "src/view/dlgview/DlgView.h"

#include "platform/ui/view/QtMouseFlags.h"

#include <QMouseEvent>

void CDlgView::DrawFeedback(int mode)
{
    // The mode is set only for the length of the call, so that the tool can ask the view for it
    // while drawing.
    m_feedbackMode = mode;
    GetTool()->DrawFeedback(*this);
    m_feedbackMode = 0;
}

void CDlgView::HideToolFeedback(int mode)
{
    if (mode == 1 && m_hideCount > 0) return;
    // Only the step from 0 to 1 draws, which erases by XOR; nested hides just count, and each
    // needs its own show.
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
        tool->OnLButtonDown(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}

void CDlgView::mouseReleaseEvent(QMouseEvent* event)
{
    IDlgViewTool* tool = GetTool();
    if (!tool) return;
    // Qt leaves the released button out of buttons(), so the flags tell which buttons are still
    // held.
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) tool->OnLButtonUp(flags, MousePoint(*event));
    if (event->button() == Qt::RightButton) tool->OnRButtonUp(flags, MousePoint(*event));
}

void CDlgView::mouseMoveEvent(QMouseEvent* event)
{
    if (IDlgViewTool* tool = GetTool()) tool->OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}
