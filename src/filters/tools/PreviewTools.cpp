/*
 * Implements two mouse tools of a preview window, one that pans and one that zooms. Panning
 * scrolls by the pointer's movement since the last step. The zoom tool goes up a fixed ladder of
 * percentages on a click, down it on the right button, and fits a dragged rectangle into the
 * window. Both change the window through its view interface.
 */
#include "src/filters/tools/PreviewTools.h"

#include "platform/ui/view/DC.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kPreviewZooms[] = {12, 25, 33, 50, 66, 75, 100, 200, 300, 400, 500, 600, 700, 800};
constexpr COLORREF kZoomRectColour = 0xFF0000;
// 1600 % as the fit's scale of 1000 gives it.
constexpr int kLargestFit = 16000;

} // namespace

bool CIPWPanTool::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::OpenHandCursor;
    return true;
}

void CIPWPanTool::Track(UINT)
{
    const CPoint current = GetCurrentPoint();
    // Redraws just when the window reports a scroll. m_last moves on either way, so a refused
    // movement is not added to the next step.
    if (GetPreviewWnd()->ScrollBy(CSize(current.x - m_last.x, current.y - m_last.y))) GetPreviewWnd()->RedrawNow();
    m_last = current;
}

void CIPWPanTool::EndTrack(UINT)
{
    // The parent hears of the new visible area once, at the end of the drag.
    GetPreviewWnd()->NotifyParent(IPreviewToolView::kVisibleAreaChanged);
    GetPreviewWnd()->RedrawNow();
}

bool CIPWZoomTool::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::CrossCursor;
    return true;
}

int CIPWZoomTool::NextZoomIn(int percent)
{
    // Finds the first step above percent: 100 and 110 both give 200, and 800 stays 800.
    const auto* next = std::upper_bound(std::begin(kPreviewZooms), std::end(kPreviewZooms), percent);
    return next == std::end(kPreviewZooms) ? 800 : *next;
}

int CIPWZoomTool::NextZoomOut(int percent)
{
    // Takes the step before the first one not below percent: 100 gives 75, 110 gives 100, and 12
    // stays 12.
    const auto* below = std::lower_bound(std::begin(kPreviewZooms), std::end(kPreviewZooms), percent);
    return below == std::begin(kPreviewZooms) ? 12 : *std::prev(below);
}

std::optional<CRect> CIPWZoomTool::FeedbackRect() const
{
    if (!IsTracking()) return std::nullopt;
    CRect rect;
    GetDragRect(rect, true);
    if (rect.IsRectEmpty()) return std::nullopt;
    return rect;
}

void CIPWZoomTool::Draw(CDC* dc)
{
    const std::optional<CRect> rect = FeedbackRect();
    if (!dc || !rect) return;
    CPen pen(kZoomRectColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // In this mode, drawing the same rectangle a second time restores the pixels beneath it.
    const int oldMode = dc->SetROP2(R2_NOTXORPEN);
    dc->MoveTo(rect->left, rect->top);
    dc->LineTo(rect->right, rect->top);
    dc->LineTo(rect->right, rect->bottom);
    dc->LineTo(rect->left, rect->bottom);
    dc->LineTo(rect->left, rect->top);
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

void CIPWZoomTool::EndTrack(UINT)
{
    IPreviewToolView* view = GetPreviewWnd();
    CRect rect;
    GetDragRect(rect, true);
    // One short side is enough to count as a click, so a long but thin drag also zooms by one
    // step.
    if (rect.Width() < kClickSize || rect.Height() < kClickSize) {
        view->SetZoom(NextZoomIn(view->ScaleByZoom(100)), 100);
        view->CenterOnDocPoint(view->ViewToDoc(GetCurrentPoint()));
        return;
    }
    const CPoint topLeft = view->ViewToDoc(rect.TopLeft()), bottomRight = view->ViewToDoc(rect.BottomRight());
    const CRect docRect(topLeft, bottomRight);
    // Caps tiny rectangles, so ZoomToRect is reached just for fits below the limit.
    if (view->ScaleForFit(docRect, 1000) >= kLargestFit) view->SetZoom(kLargestFit, 1000);
    else view->ZoomToRect(docRect);
}

void CIPWZoomTool::OnRButtonUp(UINT, CPoint point)
{
    // A right click during a drag is ignored, as it would change the scale under the open
    // rectangle.
    if (IsTracking()) return;
    IPreviewToolView* view = GetPreviewWnd();
    view->SetZoom(NextZoomOut(view->ScaleByZoom(100)), 100);
    view->CenterOnDocPoint(view->ViewToDoc(point));
}
