/*
 * Runs the press, drag and release cycle shared by the preview window's tools. A press hovers and
 * then lets BeginTracking start a drag, moves go to Track while the drag lasts and to OnHover
 * otherwise, and a release finishes the drag. Each change of the drag's state sits between a hide
 * and a show of the feedback, which the window counts, so nested pairs are harmless.
 */
#include "src/view/toolbase/DlgTool.h"

#include "platform/ui/Wnd.h"

bool CDlgTool::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::ArrowCursor;
    return true;
}

void CDlgTool::DrawFeedback()
{
    if (IDlgToolWindow* window = GetWnd()) window->GetToolWindow().Invalidate();
}

void CDlgTool::OnLButtonDown(UINT flags, CPoint point)
{
    OnHover(flags, point);
    BeginTracking(flags, point);
}

void CDlgTool::OnLButtonUp(UINT flags, CPoint point)
{
    if (!IsTracking()) return;
    HideFeedback();
    EndTracking(flags, point);
    // The mode is cleared only now, because EndTrack and OnEndTrack may still need to know which
    // drag ended.
    m_mode = 0;
    OnHover(flags, point);
    ShowFeedback();
}

void CDlgTool::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsTracking()) {
        OnHover(flags, point);
        return;
    }
    HideFeedback();
    m_currentPoint = point;
    Track(flags);
    ShowFeedback();
}

void CDlgTool::HideFeedback()
{
    if (IDlgToolWindow* window = GetWnd()) window->HideToolFeedback(0);
}

void CDlgTool::ShowFeedback()
{
    if (IDlgToolWindow* window = GetWnd()) window->ShowToolFeedback(0);
}

void CDlgTool::GetDragRect(CRect& rect, bool normalise) const
{
    // A drag from (30, 40) to (10, 15) gives a width of -20 unless normalised, which swaps the
    // edges to (10, 15, 30, 40).
    rect = CRect(m_startPoint, m_currentPoint);
    if (normalise) rect.NormalizeRect();
}

bool CDlgTool::IsFeedbackHidden() const
{
    const IDlgToolWindow* window = GetWnd();
    return window && window->GetToolFeedbackHideCount() > 0;
}

void CDlgTool::BeginDragInMode(int mode, UINT flags, CPoint point)
{
    HideFeedback();
    m_mode = mode;
    StartTracking(flags, point);
    ShowFeedback();
}

void CDlgTool::StartTracking(UINT flags, CPoint point)
{
    IDlgToolWindow* window = GetWnd();
    if (!window) return;
    HideFeedback();
    m_startPoint = m_currentPoint = point;
    m_tracking = 1;
    window->GetToolWindow().SetCapture();
    OnBeginTrack();
    Track(flags);
    ShowFeedback();
}

void CDlgTool::EndTracking(UINT flags, CPoint point)
{
    HideFeedback();
    m_currentPoint = point;
    Track(flags);
    CWnd::ReleaseCapture();
    m_tracking = 0;
    EndTrack(flags);
    OnEndTrack();
    ShowFeedback();
}
