/*
 * Turns mouse and key input into selecting, copying, moving, resizing and deleting pictures. With
 * no button down, a mouse move only works out what lies under the pointer; a press on a movable
 * picture waits in m_pressed, and the next move turns it into a tracked drag, while a press on a
 * handle tracks at once. OnBeginTrack saves the picture's placement, and each step of the drag
 * starts again from it, so steps do not add up and cancelling is the same restore. Changes to
 * pictures stand between HintPictureChanging and HintPictureChanged.
 */
#include "src/view/printlayout/PrintSelectTool.h"

#include "src/print/LayoutGeometry.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using LayoutGeometry::MapRect;

void CPrintLayoutTool::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_tracking) return;
    // Hovering first brings the state and the handle up to date for this very point, even if no
    // move came before the press.
    OnHover(flags, point);
    OnButtonDown(flags, point);
}

void CPrintLayoutTool::OnMouseMove(UINT flags, CPoint point)
{
    if (m_tracking) {
        m_current = point;
        Track(flags);
    } else if (m_pressed) {
        OnPressMove(flags, point);
    } else {
        OnHover(flags, point);
    }
}

void CPrintLayoutTool::OnLButtonUp(UINT flags, CPoint point)
{
    m_pressed = false;
    if (!m_tracking) return;
    EndTracking(flags, point);
    // Reset only after EndTracking, because OnEndTrack still reads the state to tell a resize from
    // a move. The hover then finds the state for the release point.
    m_state = Idle;
    OnHover(flags, point);
}

void CPrintLayoutTool::StartTrack(int state, UINT flags, CPoint point)
{
    m_state = state;
    m_pressed = false;
    m_start = m_current = point;
    m_tracking = true;
    m_view.SetCapture();
    // The order matters: OnBeginTrack reads the state set above and saves the placement that the
    // first Track goes back to.
    OnBeginTrack();
    Track(flags);
}

void CPrintLayoutTool::EndTracking(UINT flags, CPoint point)
{
    m_current = point;
    // One last step at the release point, so the result does not depend on a move event having
    // arrived there.
    Track(flags);
    CWnd::ReleaseCapture();
    m_tracking = false;
    OnEndTrack(flags);
}

void CPrintLayoutTool::CancelTracking()
{
    m_pressed = false;
    if (m_tracking) {
        CWnd::ReleaseCapture();
        m_tracking = false;
        OnCancelTrack();
    }
    m_state = Idle;
    OnHover(0, m_current);
}

CRect CPrintSelectTool::GetHandleRect(int handle, int size) const
{
    const CLayoutPicture* picture = m_view.GetSelectedPicture();
    if (!picture) return CRect();
    const CRect r = MapRect(m_view.GetPageToViewTransform(0), picture->GetPageFrame());
    // Makes handles of different sizes sit against the frame. With a frame from 100 to 300 and
    // size 6, o is 2: the left column covers 94 to 100, the middle 197 to 203 and the right 300 to
    // 306.
    const int o = 8 - size;
    const int columns[3] = {r.left - 8 + o, (r.left + r.right) / 2 - 4 + o / 2, r.right};
    const int rows[3] = {r.top - 8 + o, (r.top + r.bottom) / 2 - 4 + o / 2, r.bottom};
    // Handles run clockwise from the top left: 0, 2, 4 and 6 are corners, 1 and 5 the top and
    // bottom middles, 3 and 7 the right and left ones. The tables in Resize and GetCursor rely on
    // this numbering.
    static constexpr int kColumn[8] = {0, 1, 2, 2, 2, 1, 0, 0}, kRow[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    return CRect(CPoint(columns[kColumn[handle]], rows[kRow[handle]]), CSize(size, size));
}

// Needs a layout. In single-image mode a centred image stays where it is, and modes other than
// these two allow no move.
bool CPrintSelectTool::CanMove() const
{
    const CPrintLayoutDoc& layout = *m_view.GetLayout();
    return layout.m_mode == CPrintLayoutDoc::PrintLayout ||
           (layout.m_mode == CPrintLayoutDoc::SingleImage && !layout.m_centreImage);
}

void CPrintSelectTool::OnHover(UINT, CPoint point)
{
    const int before = GetState();
    m_handle = -1;
    const CLayoutPicture* picture = m_view.GetSelectedPicture();
    // Handles are tested before the picture and the lowest number wins, which decides the case
    // where handles of a tiny picture overlap.
    for (int i = 0; picture && i < 8 && m_handle < 0; ++i)
        if (GetHandleRect(i, kHandleHit).PtInRect(point)) m_handle = i;
    int state = Idle;
    if (m_handle >= 0) {
        state = OverHandle;
    } else if (picture && CanMove()) {
        const CRect frame = picture->GetPageFrame();
        O2DDblPoint at(point);
        m_view.GetViewToPageTransform(0).ApplyTo(at);
        if (at.x >= frame.left && at.x < frame.right && at.y >= frame.top && at.y < frame.bottom) state = OverPicture;
    }
    // Set before the cursor is updated, because GetCursor reads the state.
    SetState(state);
    if (state != before) m_view.UpdateCursor();
}

Qt::CursorShape CPrintSelectTool::GetCursor() const
{
    switch (GetState()) {
    case OverPicture:
    case Moving:
        return Qt::SizeAllCursor;
    case OverHandle:
    case Resizing: {
        static constexpr Qt::CursorShape kShapes[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                       Qt::SizeHorCursor};
        // Opposite handles share a shape, so four are enough: handles 1 and 5 both give index 1,
        // the vertical arrows.
        return m_handle >= 0 && m_handle < 8 ? kShapes[m_handle % 4] : Qt::ArrowCursor;
    }
    default:
        return Qt::ArrowCursor;
    }
}

bool CPrintSelectTool::SelectAt(UINT flags, CPoint point)
{
    const auto [picture, page] = m_view.HitTestPicture(point);
    CPrintLayoutDoc& layout = *m_view.GetLayout();
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    // A miss passes null, so a click on empty ground clears the selection.
    m_view.Select(picture, page);
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
    if (picture) OnHover(flags, point);
    return picture != nullptr;
}

void CPrintSelectTool::OnButtonDown(UINT flags, CPoint point)
{
    if (GetState() == OverHandle) {
        StartTrack(Resizing, flags, point);
        return;
    }
    // A press on the selected picture keeps the selection. Elsewhere it selects first and goes on
    // only if a movable picture was hit, so one press can both select and drag.
    if (GetState() != OverPicture && (!SelectAt(flags, point) || !CanMove())) return;
    // A move begins when the mouse moves with the button down; a release first is a click.
    m_pressed = true;
    m_pressFlags = flags;
    m_start = m_current = point;
}

void CPrintSelectTool::OnPressMove(UINT flags, CPoint point)
{
    const CPoint pressedAt = m_start;
    CPrintLayoutDoc& layout = *m_view.GetLayout();
    // Ctrl counts as it was at the press. The copy becomes the selection, so the drag moves the
    // copy and the original stays in place.
    if (layout.m_mode == CPrintLayoutDoc::PrintLayout && (m_pressFlags & kCtrl) && layout.GetSpreadCount() > 0) {
        layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
        CLayoutPicture* copy =
            layout.GetSpread(0)->Add(std::make_unique<CLayoutPicture>(*m_view.GetSelectedPicture()));
        m_view.Select(copy, 0);
        layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
    }
    // Tracking starts from the press point, so no distance is lost: pressed at 100 with the first
    // move at 104, the picture moves by 4 at once.
    StartTrack(Moving, m_pressFlags, pressedAt);
    m_current = point;
    Track(flags);
}

void CPrintSelectTool::OnBeginTrack()
{
    CLayoutPicture* picture = m_view.GetSelectedPicture();
    if (!picture) return;
    m_savedTransform = picture->GetTransform();
    m_savedScale = picture->GetScale();
    m_savedFrame = picture->GetFrame(false);
    m_pageRect = picture->GetPageFrame();
    if (GetState() != Resizing) return;
    // The corner opposite the dragged one stays fixed while the aspect is kept; the top left
    // serves handle 4.
    CPoint origin = m_pageRect.TopLeft();
    if (m_handle == 0) origin = m_pageRect.BottomRight();
    if (m_handle == 2) origin = CPoint(m_pageRect.left, m_pageRect.bottom);
    if (m_handle == 6) origin = CPoint(m_pageRect.right, m_pageRect.top);
    m_view.GetConstrainMan().SetAspectConstraint(origin, m_pageRect.Width(), m_pageRect.Height());
}

void CPrintSelectTool::Track(UINT flags)
{
    if (!m_view.GetSelectedPicture()) return;
    const O2DLtGeneral toPage = m_view.GetViewToPageTransform(std::max(0, m_view.GetSelectedPage()));
    O2DDblPoint start(m_start), current(m_current);
    toPage.ApplyTo(start);
    toPage.ApplyTo(current);
    // Both points pass through the same transform, so its shift cancels out and the drag's
    // distance in page units remains. It is measured from the start of the drag, not from the
    // previous step.
    const CSize offset(LayoutGeometry::RoundToLong(current.x - start.x), LayoutGeometry::RoundToLong(current.y - start.y));
    if (GetState() == Moving) Move(offset, flags);
    if (GetState() == Resizing) Resize(offset, flags);
}

void CPrintSelectTool::Restore()
{
    m_view.GetSelectedPicture()->RestorePlacement(m_savedTransform, m_savedScale, m_savedFrame);
}

void CPrintSelectTool::Move(CSize offset, UINT flags)
{
    CRect moved = m_pageRect;
    m_view.GetConstrainMan().SnapMovedRect(moved, offset, (flags & kShift) != 0);
    CPrintLayoutDoc& layout = *m_view.GetLayout();
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    // The whole distance is applied to the saved placement: steps of 100 and then 150 leave the
    // picture at 150, not 250.
    Restore();
    m_view.GetSelectedPicture()->ApplyTransform(O2DLtTranslate(moved.left - m_pageRect.left, moved.top - m_pageRect.top));
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
    // repaint() draws at once, where update() would wait for the event loop, so the picture keeps
    // up with the pointer.
    m_view.repaint();
}

void CPrintSelectTool::Resize(CSize d, UINT flags)
{
    if (m_handle < 0 || m_handle > 7) return;
    // The edges each handle drags: -1 left or top, 1 right or bottom, 0 none.
    static constexpr int kEdgeX[8] = {-1, 0, 1, 1, 1, 0, -1, -1}, kEdgeY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    CRect r = m_pageRect;
    const int ex = kEdgeX[m_handle], ey = kEdgeY[m_handle];
    // These point at the edges of r that the handle drags. A side handle leaves one of them null,
    // and the snapping and aspect steps below are then skipped.
    LONG* x = ex < 0 ? &r.left : ex > 0 ? &r.right : nullptr;
    LONG* y = ey < 0 ? &r.top : ey > 0 ? &r.bottom : nullptr;
    if (x) *x += d.cx;
    if (y) *y += d.cy;
    if (x && y) { // a corner snaps its two edges, then keeps the aspect
        CConstrainMan& constrain = m_view.GetConstrainMan();
        constrain.SnapRectEdge(r, ex < 0 ? CConstrainMan::Left : CConstrainMan::Right);
        constrain.SnapRectEdge(r, ey < 0 ? CConstrainMan::Top : CConstrainMan::Bottom);
        CPoint corner(*x, *y);
        constrain.ConstrainAspect(corner, flags);
        *x = corner.x;
        *y = corner.y;
    }
    // Dragging an edge past its opposite swaps them: left 500 and right 300 become 300 and 500.
    r.NormalizeRect();
    // An empty rectangle leaves the previous step's placement, as nothing has been restored or
    // notified yet.
    if (r.IsRectEmpty()) return;
    CPrintLayoutDoc& layout = *m_view.GetLayout();
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    Restore();
    CLayoutPicture* picture = m_view.GetSelectedPicture();
    picture->PlaceImage(r);
    picture->Refit();
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
    m_view.repaint();
}

void CPrintSelectTool::OnEndTrack(UINT)
{
    // Drops the aspect constraint that OnBeginTrack set for this resize.
    if (GetState() == Resizing) m_view.GetConstrainMan().ResetState();
}

void CPrintSelectTool::OnCancelTrack()
{
    if (!m_view.GetSelectedPicture()) return;
    CPrintLayoutDoc& layout = *m_view.GetLayout();
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    Restore();
    layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
}

void CPrintSelectTool::OnKeyDown(int key, int repeat)
{
    CLayoutPicture* picture = m_view.GetSelectedPicture();
    CPrintLayoutDoc* layout = m_view.GetLayout();
    if (!picture || !layout) return;
    if (key == Qt::Key_Delete) {
        if (layout->m_mode != CPrintLayoutDoc::PrintLayout || layout->GetSpreadCount() == 0) return;
        layout->NotifyViews(CPrintLayoutDoc::HintPictureChanging);
        // The view holds a bare pointer, so the selection is cleared before the picture leaves the
        // spread; the notification that follows would otherwise still use it.
        m_view.Select(nullptr, -1);
        layout->GetSpread(0)->RemovePicture(picture);
        layout->NotifyViews(CPrintLayoutDoc::HintPictureChanged);
        return;
    }
    const O2DLtGeneral& toDoc = m_view.GetViewToDocTransform();
    // One press moves by about one screen pixel in document units, at least 1. At 15.2 units a
    // pixel, three repeats give 45; at 0.3 the rounded 0 becomes 1.
    const LONG stepX = std::max<LONG>(1, LayoutGeometry::RoundToLong(std::abs(toDoc.GetM11()))) * repeat;
    const LONG stepY = std::max<LONG>(1, LayoutGeometry::RoundToLong(std::abs(toDoc.GetM22()))) * repeat;
    CSize move;
    switch (key) {
    case Qt::Key_Left: move = CSize(-stepX, 0); break;
    case Qt::Key_Up: move = CSize(0, -stepY); break;
    case Qt::Key_Right: move = CSize(stepX, 0); break;
    case Qt::Key_Down: move = CSize(0, stepY); break;
    default: return;
    }
    layout->NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    picture->ApplyTransform(O2DLtTranslate(move.cx, move.cy));
    layout->NotifyViews(CPrintLayoutDoc::HintPictureChanged);
}

void CPrintSelectTool::DrawFeedback(QPainter& painter) const
{
    if (!m_view.GetSelectedPicture()) return;
    painter.save();
    // Handle rectangles are already in view pixels, so a transform left on the painter would map
    // them twice.
    painter.resetTransform();
    painter.setClipping(false);
    QPen frame(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DashLine);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        // The lines join the centres of neighbouring handles, so the frame runs just outside the
        // picture; the remainder by 8 closes it from handle 7 back to 0.
        const CPoint from = GetHandleRect(i, kHandleDrawn).CenterPoint(), to = GetHandleRect((i + 1) % 8, kHandleDrawn).CenterPoint();
        painter.drawLine(from.x, from.y, to.x, to.y);
    }
    // A second pass, so that the black squares cover the ends of the dashed lines.
    for (int i = 0; i < 8; ++i) {
        const CRect r = GetHandleRect(i, kHandleDrawn);
        painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::black);
    }
    painter.restore();
}
