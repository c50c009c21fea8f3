// Red-eye corrections on the picture: selecting, moving, resizing, creating and deleting
// rectangles, each change one undo step of the session, and the red-eye mode's picture.
#include "src/corvane/workspace/CorvaneScrollView.h"

#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

namespace {

// The outlines: the other rectangles grey, the selected one white.
constexpr COLORREF kOtherRedEye = 0xC8C8C8;
constexpr COLORREF kSelectedRedEye = 0xFFFFFF;
constexpr double kOutlineWidth = 2.0;
// The size handed to MakeHandleRects for the marks, which serve both for drawing and for hit
// tests.
constexpr CSize kHandleHalf(4, 4);

// The model's index of the last rectangle equal to the one given.
std::optional<size_t> IndexOf(const RedEyeReduction* model, const CRect& rect)
{
    if (!model) return std::nullopt;
    const std::vector<CRect>& rects = model->GetRects();
    // Counts down without the unsigned index wrapping: for three rectangles it visits 2, 1, 0.
    // Among equal rectangles the one nearest the end of the list is taken.
    for (size_t i = rects.size(); i-- > 0;)
        if (rects[i] == rect) return i;
    return std::nullopt;
}

} // namespace

// Tries the handles of the selected rectangle, then any rectangle under the mouse, and otherwise
// starts a new one. RedEyeDrag works on the choice and RedEyeRelease hands the result to the
// session.
void CCorvaneScrollView::RedEyePress(CPoint p)
{
    const RedEyeReduction* model = m_cvn->GetRedEyeReduction();
    // Copied before anything is detached, so that undo returns to the state before the press. With
    // no model there is no copy, and the release then records no undo step.
    m_redEyeBefore = model ? std::make_unique<RedEyeReduction>(*model) : nullptr;
    m_requestStart = p;
    if (m_selectedRedEye)
        for (int i = 0; i < 9; ++i) {
            if (!m_handles[i].PtInRect(p)) continue;
            m_redEyeRect = m_redEyeAtPress = *m_selectedRedEye;
            // The rectangle leaves the model while it is dragged and is added again on release.
            // Left in, it would still be outlined at its old place and end up there twice.
            if (const auto index = IndexOf(model, *m_selectedRedEye)) m_cvn->DetachRedEyeRect(*index);
            m_operation = RedEyeHandle;
            m_handleIndex = i;
            Invalidate();
            return;
        }
    const CPoint at = ToImage(GetImageToPixel(), p);
    if (const auto index = model ? model->GetRectFromPoint(at) : std::nullopt) {
        // The values are copied out before the rectangle at this index is detached.
        m_selectedRedEye = m_redEyeRect = m_redEyeAtPress = model->GetRects()[*index];
        m_cvn->DetachRedEyeRect(*index);
        m_operation = RedEyeMove;
    } else {
        // Starts with no size at the press point. A click that never grows it is still passed to
        // the session, with detection allowed.
        m_selectedRedEye = m_redEyeRect = m_redEyeAtPress = CRect(at, at);
        m_operation = RedEyeNew;
        m_handleIndex = 8; // the bottom-right corner follows the mouse
    }
    Invalidate();
}

void CCorvaneScrollView::RedEyeDrag(CPoint p)
{
    if (!m_selectedRedEye) return;
    if (m_operation == RedEyeMove) {
        const CSize offset = ToImageSize(GetImageToPixel(), p - m_requestStart);
        // m_redEyeRect stays as it was at the press, and the total offset is added each time, so
        // rounding does not build up.
        m_selectedRedEye = m_redEyeRect + CPoint(offset.cx, offset.cy);
        return;
    }
    const CPoint at = ToImage(GetImageToPixel(), p);
    const int i = m_handleIndex;
    // Row and column of the handle pick the sides, so 8 moves bottom and right. A side may be
    // dragged past its opposite; the drawing code puts such a rectangle in order.
    if (i < 3) m_redEyeRect.top = at.y;
    if (i > 5) m_redEyeRect.bottom = at.y;
    if (i % 3 == 0) m_redEyeRect.left = at.x;
    if (i % 3 == 2) m_redEyeRect.right = at.x;
    m_selectedRedEye = m_redEyeRect;
}

// Must run while m_operation still names the drag, because it decides whether detection is allowed
// and whether a refused rectangle can be put back.
void CCorvaneScrollView::RedEyeRelease()
{
    if (!m_selectedRedEye) return;
    // A moved rectangle keeps its size; a drawn or resized one may be a click to detect.
    if (m_cvn->AddRedEyeRect(*m_selectedRedEye, m_operation != RedEyeMove)) {
        // The selection is read back from the end of the list, so it matches what the model stored
        // even if that differs from the dragged rectangle.
        if (const RedEyeReduction* model = m_cvn->GetRedEyeReduction(); model && !model->GetRects().empty())
            m_selectedRedEye = model->GetRects().back();
        if (m_redEyeBefore) m_cvn->AddRedEyeUndo(*m_redEyeBefore);
    } else if (m_operation == RedEyeHandle && m_cvn->AddRedEyeRect(m_redEyeAtPress, false)) {
        // A resize the detection refuses puts the rectangle back as it was: nothing changed.
        m_selectedRedEye = m_redEyeAtPress;
    } else {
        // A refused new or moved rectangle is deselected, and no undo step is added.
        m_selectedRedEye.reset();
    }
    m_redEyeBefore.reset();
    m_cvn->RefreshToolPanels();
}

void CCorvaneScrollView::DeleteCurRedEye()
{
    if (!m_selectedRedEye || !m_cvn) return;
    const RedEyeReduction* model = m_cvn->GetRedEyeReduction();
    if (!model) return;
    // A full copy, since detaching changes the session's model and the undo step needs the earlier
    // list.
    const RedEyeReduction before = *model;
    if (const auto index = IndexOf(model, *m_selectedRedEye)) m_cvn->DetachRedEyeRect(*index);
    m_selectedRedEye.reset();
    m_cvn->AddRedEyeUndo(before);
    ResetHandles();
    Invalidate();
}

// Drops the selection and its handles; the corrections in the model stay.
void CCorvaneScrollView::ResetRedEye()
{
    m_selectedRedEye.reset();
    ResetHandles();
    Invalidate();
}

Qt::CursorShape CCorvaneScrollView::RedEyeCursor(CPoint p) const
{
    if (m_selectedRedEye) {
        static constexpr Qt::CursorShape kCorners[9] = {Qt::SizeFDiagCursor, Qt::SizeAllCursor, Qt::SizeBDiagCursor,
                                                        Qt::SizeAllCursor,   Qt::SizeAllCursor, Qt::SizeAllCursor,
                                                        Qt::SizeBDiagCursor, Qt::SizeAllCursor, Qt::SizeFDiagCursor};
        // Tested in the order RedEyePress uses, so the cursor announces what a press would do.
        // Edge marks and the centre share the move cursor, though edge marks resize.
        for (int i = 0; i < 9; ++i)
            if (m_handles[i].PtInRect(p)) return kCorners[i];
    }
    const RedEyeReduction* model = m_cvn ? m_cvn->GetRedEyeReduction() : nullptr;
    if (model && model->GetRectFromPoint(ToImage(GetImageToPixel(), p))) return Qt::SizeAllCursor;
    return Qt::CrossCursor;
}

// Renders the picture anew on each paint, because the preview changes with the drag. Outlines go
// straight to the back buffer, above the picture.
void CCorvaneScrollView::DrawRedEye()
{
    const CRect rect = ClientRect();
    m_screenRC.SetRect(rect);
    m_screenRC.Clear(m_cvn->GetBackgroundColour());
    m_screenRC.SetDeviceClipRect(rect);
    if (const LockedBitmap* source = m_cvn->GetSourceBitmap()) {
        // The rectangle being dragged shows its correction already.
        Kernel::CPtr<LockedBitmap> preview;
        // The preview is worked into a clone so that the source bitmap stays unchanged. If no
        // clone can be made, the source is shown without the correction.
        if (m_selectedRedEye && m_operation != None && (preview = source->Clone()))
            RedEyeReduction::Preview(*m_selectedRedEye, *preview);
        const LockedBitmap* shown = preview ? preview.get() : source;
        // The spread transform is pushed last and so applies first, which lets the bitmap be drawn
        // in its own pixels from (0, 0).
        m_screenRC.PushWorldTransform(GetLtPaperToDevice());
        m_screenRC.PushWorldTransform(m_spreadTransform);
        DrawThroughScreen(m_screenRC, *shown, O2DDblRect(0, 0, shown->Width(), shown->Height()));
        m_screenRC.PopWorldTransform();
        m_screenRC.PopWorldTransform();
    }
    m_backBuffer.BitBlt(0, 0, rect.Width(), rect.Height(), m_screenRC, 0, 0);

    const O2DLtGeneral toClient = GetImageToPixel();
    const auto onScreen = [&](const CRect& image) {
        CRect r = image;
        // Needed while a side is dragged past its opposite, when left exceeds right or top exceeds
        // bottom.
        r.NormalizeRect();
        return toClient.ApplyToMaxRect(r);
    };
    if (const RedEyeReduction* model = m_cvn->GetRedEyeReduction()) {
        m_backBuffer.PushPen({kOtherRedEye, kOutlineWidth});
        for (const CRect& other : model->GetRects()) m_backBuffer.Rectangle(O2DDblRect(onScreen(other)));
        m_backBuffer.PopPen();
    }
    if (!m_selectedRedEye) return;
    // Drawn after the grey outlines, so white covers the grey one of a selected rectangle that is
    // still in the model.
    const CRect selected = onScreen(*m_selectedRedEye);
    m_backBuffer.PushPen({kSelectedRedEye, kOutlineWidth});
    m_backBuffer.Rectangle(O2DDblRect(selected));
    m_backBuffer.PopPen();
    CRect inner = selected;
    inner.DeflateRect(2, 2);
    const HandleRects marks = MakeHandleRects(inner, kHandleHalf, false);
    // Stored for the next press and for the cursor. While a new rectangle is being drawn the marks
    // are stored but not shown.
    std::copy(marks.begin(), marks.end(), m_handles);
    if (m_operation != RedEyeNew) DrawHandleBrackets(marks, kSelectedRedEye);
}

} // namespace OndixCorvane
