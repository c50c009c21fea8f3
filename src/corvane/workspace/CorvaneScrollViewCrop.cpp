// The crop mode's picture: the turned image centred under a fixed crop frame, washed out
// outside it, with the frame's handles and guides, or the straighten line or aspect rectangle
// being dragged.
#include "src/corvane/workspace/CorvaneScrollView.h"

#include "src/corvane/workspace/CropFrameGeometry.h"

namespace OndixCorvane {

namespace {

// Paints the crop mode straight into the back buffer, since GenerateScreenBitmaps renders nothing
// for this mode. DrawCrop moves the clip to the middle of the client area, draws the turned
// picture beneath it, shades the surroundings, then adds frame, handles and guides. The display
// offset, frame and handle rectangles it stores are what the mouse code later uses to test presses
// and to map points back to the image.
constexpr int kShade = 64;

// A mark drawn twice: a grey halo, then a black line.
template <class Draw>
void Haloed(OndixGDI::CScreenRC& rc, Draw&& draw)
{
    // The wide pen must go first: black of width 2 over grey of width 4 leaves one pixel of grey
    // on each side. As draw runs twice, it should do nothing but draw.
    rc.PushPen({CCorvaneScrollView::kGrey, 4.0});
    draw();
    rc.PopPen();
    rc.PushPen({CCorvaneScrollView::kBlack, 2.0});
    draw();
    rc.PopPen();
}

CRect Square(CPoint p) { return CRect(p.x - 4, p.y - 4, p.x + 4, p.y + 4); }

} // namespace

void CCorvaneScrollView::DrawCrop()
{
    // The frame is hidden from the moment straighten or aspect is armed until its drag ends, as
    // StartCropDrag swaps the armed flag for the operation.
    const bool showFrame = !(m_operation == Straighten || m_operation == AspectCrop || m_straightening || m_aspectCropping);
    // The crop's turn and move in paper units.
    O2DDblPoint c(m_cvn->GetRotationCentre());
    m_spreadTransform.ApplyTo(c);
    const CPoint t = m_cvn->GetTranslation();
    O2DLtGeneral turn = O2DLtTranslate(-c.x, -c.y);
    turn += O2DLtRotate(m_cvn->GetRotation());
    turn += O2DLtTranslate(c.x + t.x * m_spreadTransform.GetM11(), c.y + t.y * m_spreadTransform.GetM22());

    CRect k = GetImageToPixel().ApplyToMaxRect(m_cvn->GetClip());
    const CRect client = ClientRect();
    // With a clip at x 100 to 300 in a client 800 wide, the offset is 400 - 200 = 200 and the
    // frame lands at 300 to 500.
    m_cropDisplayOffset = O2DLtTranslate((client.left + client.right) / 2 - (k.left + k.right) / 2,
                                         (client.top + client.bottom) / 2 - (k.top + k.bottom) / 2);
    m_cropDisplayOffset.ApplyTo(k);

    // The transform pushed last applies first: the turn in paper units, then paper to device, then
    // the centring offset.
    m_backBuffer.PushWorldTransform(m_cropDisplayOffset);
    m_backBuffer.PushWorldTransform(GetLtPaperToDevice());
    m_backBuffer.PushWorldTransform(turn);
    if (const LockedBitmap* picture = m_cvn->GetCurrentBitmap(false)) DrawThroughScreen(m_backBuffer, *picture, SpreadBitmapRect());
    if (showFrame) {
        const CRect keep = k;
        OndixGDI::CropShade shade{{kShade, kShade, kShade}, &keep, false};
        shade.Apply(m_backBuffer.GetBaseBitmap());
    }
    // The transforms are still pushed, so one device pixel is converted to paper units to keep the
    // outline thin at any zoom.
    O2DDblSize pixel(1, 1);
    GetLtDeviceToPaper().ApplyTo(pixel);
    m_backBuffer.PushPen({kBlack, pixel.cx});
    m_backBuffer.Rectangle(SpreadBitmapRect());
    m_backBuffer.PopPen();
    m_backBuffer.PopWorldTransform();
    m_backBuffer.PopWorldTransform();
    m_backBuffer.PopWorldTransform();

    if (showFrame) {
        Haloed(m_backBuffer, [&] { m_backBuffer.Rectangle(O2DDblRect(k)); });
        m_cropScreenRect = k;
        CRect inner = k;
        inner.DeflateRect(3, 3);
        // Slots 0 to 8 resize and slots from 9 rotate. StartCropDrag tests them in that order, so
        // resizing wins where the two sets overlap.
        const HandleRects hits = MakeHandleRects(inner, CSize(6, 6), true);
        std::copy(hits.begin(), hits.end(), m_handles);
        inner = k;
        inner.DeflateRect(2, 2);
        DrawHandleBrackets(MakeHandleRects(inner, CSize(4, 4), true), kBlack);
        const HandleRects rotation = MakeHandleRects(k, CSize(10, 10), true);
        std::copy(rotation.begin(), rotation.end(), m_handles + 9);
        m_backBuffer.PushPen({kGrey, 1.0});
        for (const Segment& line : GuideLines(k, m_operation == CropRotate))
            m_backBuffer.LineTo(O2DDblPoint(line.first), O2DDblPoint(line.second));
        m_backBuffer.PopPen();
    }

    const CPoint p = m_requestStart;
    const CPoint q = m_requestEnd;
    // Below 8 pixels in both directions no line is shown yet.
    if (m_operation == Straighten && (std::abs(p.x - q.x) >= 8 || std::abs(p.y - q.y) >= 8)) {
        Haloed(m_backBuffer, [&] {
            m_backBuffer.Rectangle(O2DDblRect(Square(p)));
            m_backBuffer.Rectangle(O2DDblRect(Square(q)));
        });
        DrawCutLine(p, Square(p), q, Square(q));
    }
    if (m_operation == AspectCrop) {
        Haloed(m_backBuffer, [&] {
            m_backBuffer.Rectangle(O2DDblRect(Square(p)));
            m_backBuffer.Rectangle(O2DDblRect(Square(q)));
            for (const Segment& edge : AspectEdges(p, q)) m_backBuffer.LineTo(O2DDblPoint(edge.first), O2DDblPoint(edge.second));
        });
    }
}

// Marks run row by row from the top left. A corner gets two sides, such as top and right for 2, an
// edge mark gets one and the centre, 4, gets none. Empty rectangles are skipped.
void CCorvaneScrollView::DrawHandleBrackets(const HandleRects& marks, COLORREF colour)
{
    m_backBuffer.PushPen({colour, 2.0});
    for (int i = 0; i < 9; ++i) {
        const CRect& r = marks[size_t(i)];
        if (r.right - r.left <= 0) continue;
        if (i < 3) m_backBuffer.LineTo(O2DDblPoint(r.left, r.top), O2DDblPoint(r.right, r.top));
        if (i > 5) m_backBuffer.LineTo(O2DDblPoint(r.left, r.bottom), O2DDblPoint(r.right, r.bottom));
        if (i % 3 == 0) m_backBuffer.LineTo(O2DDblPoint(r.left, r.top), O2DDblPoint(r.left, r.bottom));
        if (i % 3 == 2) m_backBuffer.LineTo(O2DDblPoint(r.right, r.top), O2DDblPoint(r.right, r.bottom));
    }
    m_backBuffer.PopPen();
}

} // namespace OndixCorvane
