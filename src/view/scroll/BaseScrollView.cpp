/*
 * Keeps a zoomed document and two Qt scroll bars in step, with m_layout doing the arithmetic. Bar
 * actions, scroll messages and key commands all become one packed request for OnScroll, which
 * moves the document through ScrollBy. Changes of zoom, extent or size go through UpdateLayout
 * instead, and both paths end in UpdateScrollBars. Showing or hiding a bar changes the client area
 * and so calls OnSize again; m_updatingScrollBars stops that from going round in a circle.
 */
#include "src/view/scroll/BaseScrollView.h"

#include "src/view/scroll/ScrollKeyIds.h"
#include "src/view/scroll/ScrollBarCodes.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

namespace {

// The smallest document area a frame resized around its view shows.
constexpr LONG kMinFittedView = 50;

// The largest offset that moves the window's pixels; larger scrolls repaint everything.
constexpr LONG kMaxBlitOffset = 16000;

// The lower bound belongs to the range and the upper does not: -16000 still moves pixels, 16000
// repaints.
bool BlitsScroll(CSize delta)
{
    return delta.cx >= -kMaxBlitOffset && delta.cx < kMaxBlitOffset && delta.cy >= -kMaxBlitOffset &&
           delta.cy < kMaxBlitOffset;
}

// One axis gets the code and the other kNoScroll, so a request moves a single axis. The mask keeps
// a code from spilling into the other axis's byte.
UINT HorizontalRequest(int code) { return UINT(code & 0xFF) | (kNoScroll << 8); }
UINT VerticalRequest(int code) { return kNoScroll | (UINT(code & 0xFF) << 8); }

void ApplyBar(QScrollBar* bar, const ScrollBarState& state)
{
    // The state's maximum includes the page, while Qt's is the last position the slider can take:
    // maximum 16384 with page 4096 gives 12289. The range is set before the value because Qt
    // clamps the value to it.
    bar->setRange(0, std::max(0, state.maximum - state.page + 1));
    bar->setPageStep(state.page);
    bar->setValue(state.position);
    bar->setVisible(state.shown);
}

} // namespace

// The command range hands over every id between its two ends, so the key commands listed in
// OnScrollCommand must be numbered within it.
BEGIN_MESSAGE_MAP(CBaseScrollView, CWnd)
    ON_MESSAGE(WM_HSCROLL, &CBaseScrollView::OnHScroll)
    ON_MESSAGE(WM_VSCROLL, &CBaseScrollView::OnVScroll)
    ON_COMMAND_RANGE(ID_KEY_PAGE_UP, ID_KEY_CTRL_SHIFT_PAGE_UP, &CBaseScrollView::OnScrollCommand)
END_MESSAGE_MAP()

CBaseScrollView::CBaseScrollView(QWidget* parent)
    : CView(parent), m_horizontalBar(new QScrollBar(Qt::Horizontal, this)),
      m_verticalBar(new QScrollBar(Qt::Vertical, this)), m_corner(new QWidget(this))
{
    // A plain child widget paints no background of its own, and the view would show through the
    // square.
    m_corner->setAutoFillBackground(true);
    m_corner->hide();
    for (QScrollBar* bar : {m_horizontalBar, m_verticalBar}) {
        bar->hide();
        const bool horizontal = bar == m_horizontalBar;
        // actionTriggered comes from slider actions and not from setValue, so the positions
        // written by ApplyBar don't return as scroll requests.
        connect(bar, &QScrollBar::actionTriggered, this, [this, horizontal](int action) { OnBarAction(horizontal, action); });
    }
    m_layout.SetScreenUpi(logicalDpiX(), logicalDpiY());
}

CBaseScrollView::~CBaseScrollView() = default;

// --- Zoom ---

void CBaseScrollView::SetZoomRangeForSize(LONG minNum, LONG maxNum, LONG den, CSize size)
{
    // The anchor is the middle of the placed document, not of the view as in SetZoom.
    if (m_layout.SetZoomRangeForSize(minNum, maxNum, den, size)) UpdateLayout(GetDocumentPlacement().CenterPoint(), true);
}

void CBaseScrollView::SetZoom(LONG num, LONG den)
{
    const OCFraction zoom(num, den);
    if (SetZoomFractions(zoom, zoom)) {
        // The frame is resized before the view's centre is read, since the resize can move that
        // centre.
        if (m_resizeFrameOnZoom) ResizeParentToFit(false);
        UpdateLayout(GetViewRect().CenterPoint(), true);
    }
    OnZoomChanged();
}

// Leaves the frame alone even while m_resizeFrameOnZoom is set.
void CBaseScrollView::SetZoomAtPoint(LONG num, LONG den, CPoint point)
{
    const OCFraction zoom(num, den);
    if (SetZoomFractions(zoom, zoom)) UpdateLayout(point, true);
    OnZoomChanged();
}

OCFraction CBaseScrollView::FitZoomFor(const CRect& rect) const
{
    // Fitting the whole document makes the bars go away; a part of it keeps room for them.
    CSize available = TrueClientSize();
    // The room is taken off whether or not bars are showing now: with 16-pixel bars, 800 x 600
    // leaves 784 x 584 for a part of the document.
    if (rect != GetDocumentRect()) available = available - BarSizes();
    return m_layout.FitZoom(rect, available);
}

void CBaseScrollView::ZoomToRect(const CRect& rect, bool)
{
    const OCFraction zoom = FitZoomFor(rect);
    // Only a fit of the whole document turns the mode on; zooming to a part ends it. While it is
    // on, OnSize and Refit come back here to fit again.
    m_layout.SetFitToWindow(rect == GetDocumentRect());
    if (!zoom.IsSamePair(GetZoomX()) || !zoom.IsSamePair(GetZoomY())) m_layout.SetZoomUnchecked(zoom);
    // The layout has to come before the centring, which reads the document-to-view transform for
    // the new zoom.
    UpdateLayout(GetDocumentPlacement().TopLeft(), true);
    CenterOnDocPoint(rect.CenterPoint());
    OnZoomChanged();
}

// Shares FitZoomFor with ZoomToRect, so both give the same zoom, but stores nothing.
LONG CBaseScrollView::ScaleForFit(const CRect& rect, bool, LONG value) const { return FitZoomFor(rect).Scale(value); }

// --- Extent, resolution, modes ---

void CBaseScrollView::Refit()
{
    if (m_layout.IsFitToWindow())
        ZoomToRect(GetDocumentRect(), true);
    else
        UpdateLayout(GetDocumentPlacement().TopLeft(), true);
}

void CBaseScrollView::SetDocumentRect(const CRect& rect)
{
    // An unchanged rectangle must not cause a new layout or, in fit mode, another OnZoomChanged.
    if (rect == GetDocumentRect()) return;
    m_layout.SetDocumentRect(rect);
    Refit();
}

void CBaseScrollView::SetPhysicalResolution(int dotsPerInch)
{
    if (dotsPerInch == m_layout.GetPhysicalResolution()) return;
    m_layout.SetPhysicalResolution(dotsPerInch);
    Refit();
}

void CBaseScrollView::SetScrollBarModes(int horizontal, int vertical)
{
    if (horizontal == m_layout.GetHorizontalMode() && vertical == m_layout.GetVerticalMode()) return;
    m_layout.SetModes(horizontal, vertical);
    Refit();
}

// --- Coordinates ---

void CBaseScrollView::GetClientRect(CRect* rect) const
{
    *rect = CRect(0, 0, width() - (m_verticalBar->isHidden() ? 0 : m_verticalBar->width()),
                  height() - (m_horizontalBar->isHidden() ? 0 : m_horizontalBar->height()));
}

// The result is four margins, not an area: left = 24 means 24 pixels kept free at the left edge.
// GetViewInsets is virtual, so a derived view's margins count everywhere in this class.
CRect CBaseScrollView::CurrentInsets() const
{
    CRect insets;
    GetViewInsets(insets);
    return insets;
}

CRect CBaseScrollView::GetViewRect() const
{
    CRect client;
    GetClientRect(&client);
    const CRect insets = CurrentInsets();
    // Negative amounts shrink the rectangle: a 300 x 200 client with 24 at the left and top
    // becomes 24, 24, 300, 200.
    client.InflateRect(-insets.left, -insets.top, -insets.right, -insets.bottom);
    return client;
}

void CBaseScrollView::GetScrollSizes(CSize& page, CSize& line) const
{
    const CRect view = GetViewRect();
    // A page is the view less one line, so a tenth of the old content stays visible after paging.
    // A view of 500 x 405 gives lines of 50 x 40 and pages of 450 x 365.
    line = CSize(view.Width() / 10, view.Height() / 10);
    page = view.Size() - line;
}

// Measured from the whole widget because the layout decides which bars are needed; starting from
// the client area would make that depend on the bars shown at the moment.
CSize CBaseScrollView::TrueClientSize() const
{
    const CRect insets = CurrentInsets();
    return {width() - insets.left - insets.right, height() - insets.top - insets.bottom};
}

CSize CBaseScrollView::BarSizes() const
{
    // Asked of the style, so the answer also holds while the bars are hidden.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {extent, extent};
}

// --- The frame around the view ---

QMdiSubWindow* CBaseScrollView::ParentFrame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

CSize CBaseScrollView::FrameExtra() const
{
    const QMdiSubWindow* frame = ParentFrame();
    if (!frame) return {};
    // A frame that has been laid out tells; before that its style does.
    if (frame->isVisible()) return CSize(frame->width() - width(), frame->height() - height());
    const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    const int caption = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    // The border counts on both sides and the caption only in the height: border 4 and caption 20
    // add 8 x 28.
    return {2 * border, 2 * border + caption};
}

void CBaseScrollView::ResizeParentToFit(bool moveToOrigin)
{
    QMdiSubWindow* frame = ParentFrame();
    if (!frame || frame->isMaximized()) return;
    const CRect insets = CurrentInsets();
    const CSize zoomed = m_layout.ZoomedSize();
    // The minimum applies to the document alone, before margins and borders. A zoomed 30 x 400
    // with a frame extra of 8 x 28 and margins of 24 x 24 gives 82 x 452. No room is added for
    // scroll bars.
    CSize size = CSize(std::max(kMinFittedView, zoomed.cx), std::max(kMinFittedView, zoomed.cy)) + FrameExtra() +
                 CSize(insets.left + insets.right, insets.top + insets.bottom);
    CPoint topLeft = moveToOrigin ? CPoint() : CPoint(frame->x(), frame->y());
    // A frame that would leave the document area moves back in, or takes the whole width or
    // height when moving is not enough.
    if (const QMdiArea* area = frame->mdiArea()) {
        // With room 800, start 300 and length 600 overflow by 100 and move to 200. Start 50 and
        // length 900 overflow by 150, more than moving can gain, and become 0 and 800.
        const auto keepInside = [](LONG& start, LONG& length, LONG room) {
            const LONG overflow = start + length - room;
            if (overflow <= 0) return;
            if (start < overflow) {
                start = 0;
                length = std::min(length, room);
            } else {
                start -= overflow;
            }
        };
        keepInside(topLeft.x, size.cx, area->viewport()->width());
        keepInside(topLeft.y, size.cy, area->viewport()->height());
    }
    frame->setGeometry(topLeft.x, topLeft.y, size.cx, size.cy);
}

// --- Layout and scroll bars ---

void CBaseScrollView::UpdateLayout(CPoint anchor, bool clamp)
{
    // When the layout reports false, neither the bars nor the picture are touched.
    if (!m_layout.Layout(anchor, clamp, TrueClientSize(), CurrentInsets(), BarSizes())) return;
    UpdateScrollBars();
    Invalidate();
}

void CBaseScrollView::UpdateScrollBars()
{
    // Changing the bars can lead back here through OnSize and a new layout; the flag ends that at
    // the first return.
    if (m_updatingScrollBars) return;
    m_updatingScrollBars = true;
    CRect oldClient;
    // Taken before ApplyBar shows or hides anything, for the comparison at the end.
    GetClientRect(&oldClient);
    ScrollBarState horizontal, vertical;
    m_layout.GetScrollBars(TrueClientSize(), CurrentInsets(), BarSizes(), horizontal, vertical);
    ApplyBar(m_horizontalBar, horizontal);
    ApplyBar(m_verticalBar, vertical);
    // Must precede the second GetClientRect, which reads the bars' actual widths and heights.
    PlaceScrollBars();
    CRect newClient;
    GetClientRect(&newClient);
    // Bars that came or went change the client area, as a size change would.
    if (newClient != oldClient) OnSize();
    // Cleared only after OnSize has run. The base handler returns at once while the flag is set,
    // so that call matters to overrides, which learn of the new client area.
    m_updatingScrollBars = false;
}

void CBaseScrollView::PlaceScrollBars()
{
    const CSize bars = BarSizes();
    const bool horizontal = !m_horizontalBar->isHidden(), vertical = !m_verticalBar->isHidden();
    // Each bar stops where the other begins. In a 300 x 200 widget with 16-pixel bars the vertical
    // one is 184 high, the horizontal one 284 wide, and the corner fills 16 x 16 at 284, 184.
    const int right = width() - (vertical ? bars.cx : 0), bottom = height() - (horizontal ? bars.cy : 0);
    if (vertical) m_verticalBar->setGeometry(right, 0, bars.cx, bottom);
    if (horizontal) m_horizontalBar->setGeometry(0, bottom, right, bars.cy);
    m_corner->setVisible(horizontal && vertical);
    m_corner->setGeometry(right, bottom, bars.cx, bars.cy);
}

void CBaseScrollView::resizeEvent(QResizeEvent*)
{
    // Done here as well as in UpdateScrollBars, because a layout without changes skips that and
    // would leave the bars at the old edges.
    PlaceScrollBars();
    OnSize();
}

void CBaseScrollView::OnSize()
{
    if (m_updatingScrollBars) return;
    if (m_layout.IsFitToWindow()) {
        // ZoomToRect calls OnZoomChanged itself, hence the return.
        ZoomToRect(GetDocumentRect(), true);
        return;
    }
    UpdateLayout(GetDocumentPlacement().TopLeft(), true);
    // Called although the zoom was not set here, so that overrides hear of a size change in both
    // modes.
    OnZoomChanged();
}

// --- Scrolling ---

bool CBaseScrollView::ScrollBy(CSize offset, bool apply)
{
    if (offset == CSize()) return false;
    const CRect view = GetViewRect();
    const CPoint topLeft = m_layout.ScrolledTopLeft(offset, view);
    // The move left after the limits, which may be smaller than the offset asked for. At the edge
    // it is zero and the result is false.
    const CSize delta = topLeft - GetDocumentPlacement().TopLeft();
    if (delta == CSize()) return false;
    // A query ends here, before anything has changed.
    if (!apply) return true;
    m_layout.MoveTo(topLeft, view);
    UpdateScrollBars();
    // Only the view area's pixels are shifted, so whatever a derived view draws in its margins
    // stays in place.
    if (m_scrollWindow && BlitsScroll(delta))
        scroll(delta.cx, delta.cy, QRect(view.left, view.top, view.Width(), view.Height()));
    else
        Invalidate();
    // Comes after the placement and the bars are up to date, and passes the real move, not the
    // requested one.
    OnScrolled(delta);
    return true;
}

bool CBaseScrollView::ScrollToDocPoint(CPoint point, bool apply)
{
    GetDocToViewTransform().ApplyTo(point);
    return ScrollBy(GetDocumentPlacement().TopLeft() - point, apply);
}

void CBaseScrollView::CenterOnDocPoint(CPoint point)
{
    const CRect view = GetViewRect();
    GetDocToViewTransform().ApplyTo(point);
    // With the view's centre at 150, 100 and the point now at 200, 100, the offset is -50, 0.
    // ScrollBy keeps its limits, so a point near the document's edge can end up off centre.
    ScrollBy(CPoint((view.left + view.right) / 2, (view.top + view.bottom) / 2) - point, true);
}

bool CBaseScrollView::OnScroll(UINT codes, int pos, bool apply)
{
    CSize page, line;
    GetScrollSizes(page, line);
    const CPoint target = m_layout.ScrollRequestTopLeft(codes, pos, GetViewRect(), page, line);
    // The target becomes an offset again so that it passes through the virtual ScrollBy, where
    // overrides take part.
    const bool scrolled = ScrollBy(target - GetDocumentPlacement().TopLeft(), apply);
    // Paints at once, so the picture keeps up while a slider is dragged.
    if (scrolled && apply) UpdateWindow();
    return scrolled;
}

LRESULT CBaseScrollView::OnHScroll(WPARAM wParam, LPARAM)
{
    // The code is in the low word and the position in the high one; 16 bits are enough for the
    // bars' scale up to 16384.
    OnScroll(HorizontalRequest(LOWORD(DWORD(wParam))), HIWORD(DWORD(wParam)), true);
    return 0;
}

LRESULT CBaseScrollView::OnVScroll(WPARAM wParam, LPARAM)
{
    OnScroll(VerticalRequest(LOWORD(DWORD(wParam))), HIWORD(DWORD(wParam)), true);
    return 0;
}

void CBaseScrollView::OnScrollCommand(UINT id)
{
    struct Request {
        UINT command, message;
        int code;
    };
    // Ctrl turns a page key to the horizontal axis, and Shift makes the step a line instead of a
    // page.
    static constexpr Request requests[] = {
        {ID_KEY_PAGE_UP, WM_VSCROLL, SB_PAGEUP},
        {ID_KEY_PAGE_DOWN, WM_VSCROLL, SB_PAGEDOWN},
        {ID_KEY_CTRL_PAGE_DOWN, WM_HSCROLL, SB_PAGERIGHT},
        {ID_KEY_CTRL_PAGE_UP, WM_HSCROLL, SB_PAGELEFT},
        {ID_KEY_SHIFT_PAGE_UP, WM_VSCROLL, SB_LINEUP},
        {ID_KEY_SHIFT_PAGE_DOWN, WM_VSCROLL, SB_LINEDOWN},
        {ID_KEY_CTRL_SHIFT_PAGE_DOWN, WM_HSCROLL, SB_LINERIGHT},
        {ID_KEY_CTRL_SHIFT_PAGE_UP, WM_HSCROLL, SB_LINELEFT},
    };
    // Sent as a message, not called directly, so it takes the same way through the message map as
    // other scroll messages. The position is 0 because no code in the table is a thumb code. An id
    // without an entry does nothing.
    for (const Request& request : requests)
        if (request.command == id) SendMessage(request.message, WPARAM(request.code), 0);
}

void CBaseScrollView::OnBarAction(bool horizontal, int action)
{
    QScrollBar* bar = horizontal ? m_horizontalBar : m_verticalBar;
    int code = -1;
    // The up and down codes serve both bars, since Windows gives the left and right codes the same
    // values.
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
    }
    // Qt has already moved the slider when the action arrives, but the bar's value is still the
    // old one, so a drag has to be read from here.
    const int position = bar->sliderPosition();
    OnScroll(horizontal ? HorizontalRequest(code) : VerticalRequest(code), position, true);
    // The bar shows where the view went, not where the slider would have gone by itself.
    bar->setSliderPosition(bar->value());
}
