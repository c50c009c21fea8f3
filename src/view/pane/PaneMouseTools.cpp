/*
 * Turns pointer messages in image pixels into clicks, drags and hovering, and builds picture
 * panning and stepped zooming on top. A press opens a possible drag, a move far enough away starts
 * it, and the release ends it before the button hook runs. The pointer, drag and feedback state
 * lives in the base class, and the tools override the hooks it calls. Tools reach the picture
 * through the pane they were given; pan and zoom steps do nothing without one.
 */
#include "src/view/pane/PaneMouseTools.h"

#include "src/view/pane/ActiveBitmapPane.h"
#include "src/view/pane/PaneLayers.h"
#include "src/view/pane/PaneStatus.h"
#include "src/view/pane/PaneStrings.h"

#include <QPainter>

#include <cstdlib>

namespace {
constexpr int kAskForCursor = 3;
constexpr int kHighestZoomDivisor = 9;
} // namespace

CActivePaneMouseTool::CActivePaneMouseTool() = default;
CActivePaneMouseTool::~CActivePaneMouseTool() = default;

void CActivePaneMouseTool::OnLButtonDown(UINT flags, CPoint point)
{
    m_leftDown = true;
    m_buttonDown = point;
    if (m_pane) m_pane->SetCapture();
    OnButtonDown(flags, point);
    OnButtonMove(flags, point);
}

void CActivePaneMouseTool::OnLButtonUp(UINT flags, CPoint point)
{
    m_leftDown = false;
    m_buttonDown = CPoint();
    if (m_pane) m_pane->ReleaseCapture();
    if (m_dragging) {
        // Cleared before the hooks, so the pan tool's GetCursor already answers the open hand
        // inside OnEndDrag.
        m_dragging = false;
        m_dragPoint = point;
        OnEndDrag(flags, point);
    }
    OnButtonUp(flags, point);
    if (m_pane) m_pane->NotifyTools(this, CRect());
}

void CActivePaneMouseTool::OnMouseMove(UINT flags, CPoint point)
{
    if (const CActivePaneLayer* layer = GetLayer()) {
        const CRect area(layer->GetOrigin(), CSize(layer->GetWidth(), layer->GetHeight()));
        if (area.PtInRect(point) != m_insideLayer) {
            m_insideLayer = !m_insideLayer;
            m_insideLayer ? OnEnterLayer() : OnLeaveLayer();
        }
    }
    // Feedback is hidden before the points change and shown again at the end; a return in between
    // would leave the hide count one too high.
    HideFeedback();
    // Kept so that the union below also covers the place the overlay leaves.
    const CRect formerOverlay = m_overlayRect;
    m_lastPoint = point;
    if (m_leftDown) {
        OnButtonMove(flags, point);
        // The drag starts once the pointer leaves the square of the threshold around the press.
        if (!m_dragging && (std::abs(point.x - m_buttonDown.x) > kDragThreshold ||
                            std::abs(point.y - m_buttonDown.y) > kDragThreshold)) {
            // The drag counts from the point that crossed the threshold, not from the press, so
            // the first OnDrag below sees no movement. After a press at (50, 50), a move to (53,
            // 47) starts nothing and one to (54, 50) starts the drag.
            m_dragStart = point;
            m_dragging = true;
            OnBeginDrag(flags, point);
        }
    } else {
        OnHover(flags, point);
    }
    if (m_dragging) {
        m_dragPoint = point;
        OnDrag(flags, point);
        if (m_status) m_status->SetText(GetCurrentStatusText());
    }
    if (HasOverlay()) {
        RenderOverlay();
        CRect changed;
        changed.UnionRect(formerOverlay, m_overlayRect);
        if (!changed.IsRectEmpty() && m_pane) m_pane->InvalidateToolArea(this, changed);
    }
    ShowFeedback();
}

void CActivePaneMouseTool::OnRButtonDown(UINT flags, CPoint point)
{
    m_rightDown = true;
    m_rightPoint = point;
    OnRightButtonDown(flags, point);
}

void CActivePaneMouseTool::OnRButtonUp(UINT flags, CPoint point)
{
    m_rightDown = false;
    OnRightButtonUp(flags, point);
    if (m_pane) m_pane->NotifyTools(this, CRect());
}

bool CActivePaneMouseTool::IsAvailable()
{
    const CActivePaneLayer* layer = GetLayer();
    return m_pane && layer && layer->IsVisible();
}

void CActivePaneMouseTool::HideFeedback()
{
    // The count starts at 1, which means hidden. ToggleFeedback runs only on the steps from 0 to 1
    // and from 1 to 0, so nested pairs change nothing on screen.
    if (m_hideCount == 0) ToggleFeedback();
    ++m_hideCount;
}

void CActivePaneMouseTool::ShowFeedback()
{
    if (--m_hideCount == 0) ToggleFeedback();
}

void CActivePaneMouseTool::ShowStatusText()
{
    if (m_status)
        m_status->SetText(GetCurrentStatusText());
    else if (m_pane)
        m_status = std::make_unique<CPaneStatusText>(*m_pane, GetCurrentStatusText());
}

void CActivePaneMouseTool::HideStatusText() { m_status.reset(); }

CActivePaneLayer* CActivePaneMouseTool::GetLayer() const { return m_pane ? m_pane->GetToolLayer(this) : nullptr; }

void CActivePaneMouseTool::NotifyOwner(int code, LPARAM parameter)
{
    if (m_pane && m_pane->GetOwner()) m_pane->GetOwner()->Notify(code, parameter);
}

void CActivePaneMouseTool::RenderOverlay()
{
    if (m_overlay.isNull()) return;
    m_overlay.fill(0);
    QPainter painter(&m_overlay);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    DrawOverlay(painter);
}

// --- The pan tool ---

void CActivePaneMoveTool::OnBeginDrag(UINT, CPoint)
{
    if (!m_pane) return;
    m_scrollAtDrag = m_pane->GetScrollPosition();
    m_pane->OnToolNotify(this, kAskForCursor, 0);
}

void CActivePaneMoveTool::OnDrag(UINT, CPoint)
{
    if (!m_pane) return;
    // Points are image pixels and so shift with the scroll. At zoom 1, with a drag start of 154
    // and scroll 100, a pointer at image column 150 scrolls to 154 - 150 + 100 = 104, which puts
    // column 154 under it.
    m_pane->ScrollTo(CPoint(m_dragStart.x - m_dragPoint.x + m_scrollAtDrag.x, m_dragStart.y - m_dragPoint.y + m_scrollAtDrag.y));
    // Read back because the pane may limit the scroll, and because the next point is measured from
    // this new position.
    m_scrollAtDrag = m_pane->GetScrollPosition();
}

void CActivePaneMoveTool::OnEndDrag(UINT, CPoint)
{
    if (m_pane) m_pane->OnToolNotify(this, kAskForCursor, 0);
}

bool CActivePaneMoveTool::IsAvailable()
{
    // Also renews the state that OnLayerChanged compares with, without telling the owner.
    m_canScroll = CanScroll();
    return m_canScroll;
}

std::string CActivePaneMoveTool::GetStatusText() const
{
    return OCResString(PaneStrings::PanToolStatus, PaneStrings::Module()).str();
}

bool CActivePaneMoveTool::GetCursor(QCursor& cursor) const
{
    cursor = QCursor(m_dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    return true;
}

void CActivePaneMoveTool::OnLayerChanged(const CActivePaneLayer* layer, const CRect&)
{
    if (layer != GetLayer()) return;
    const bool canScroll = CanScroll();
    if (canScroll == m_canScroll) return;
    m_canScroll = canScroll;
    NotifyOwner(CActiveBitmapPaneOwner::kScrollAbilityChanged, 0);
}

bool CActivePaneMoveTool::CanScroll() const
{
    const CActivePaneLayer* layer = GetLayer();
    if (!m_pane || !layer || !layer->GetBitmap()) return false;
    const double zoom = m_pane->GetZoom();
    return m_pane->width() < int(layer->GetBitmap()->Width() * zoom) ||
           m_pane->height() < int(layer->GetBitmap()->Height() * zoom);
}

// --- The zoom tool ---

CActivePaneZoomTool::CActivePaneZoomTool()
{
    m_levels.push_back(1);
    // Adds 1/n in front and n behind, which keeps the list ascending from 1/9 to 9; Step relies on
    // that order.
    for (int n = 2; n <= kHighestZoomDivisor; ++n) {
        m_levels.insert(m_levels.begin(), 1.0 / n);
        m_levels.push_back(n);
    }
}

void CActivePaneZoomTool::Step(bool in, CPoint anchor)
{
    if (!m_pane) return;
    const double zoom = m_pane->GetZoom();
    double chosen = zoom;
    // The comparisons are strict: from 0.3, going in gives 1/3 and going out 1/4, while at 9 going
    // in finds no level and the zoom stays.
    if (in) {
        for (double level : m_levels)
            if (level > zoom) {
                chosen = level;
                break;
            }
    } else {
        for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level)
            if (*level < zoom) {
                chosen = *level;
                break;
            }
    }
    m_pane->SetZoom(chosen, anchor);
}

// Shift reverses either button, and the step is made at the release, around the pointer.
void CActivePaneZoomTool::OnButtonUp(UINT flags, CPoint point) { Step(!(flags & kShift), point); }
void CActivePaneZoomTool::OnRightButtonUp(UINT flags, CPoint point) { Step((flags & kShift) != 0, point); }

std::string CActivePaneZoomTool::GetStatusText() const
{
    return OCResString(PaneStrings::ZoomToolStatus, PaneStrings::Module()).str();
}

bool CActivePaneZoomTool::GetCursor(QCursor& cursor) const
{
    cursor = QCursor(Qt::CrossCursor);
    return true;
}
