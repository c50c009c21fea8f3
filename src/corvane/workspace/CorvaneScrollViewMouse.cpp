// The image view's mouse: a press is offered to the pending requests and armed drags first,
// then to the display mode (divider, crop handles, rotation and move, the tools, a hand pan).
#include "src/corvane/workspace/CorvaneScrollView.h"

#include "src/corvane/workspace/ToolHandler.h"

#include "platform/geom2d/O2DTypes.h"

#include <cmath>
#include <numbers>

namespace OndixCorvane {

namespace {

// Turns mouse events into one operation at a time, held in m_operation. A press chooses it, moves
// update the state it stands for, and a release applies the last position, finishes the operation
// and returns to None. Presses are tested against rectangles stored by the last paint, so hit
// areas match what is on screen. In mask mode the operation stays None for tool presses, which is
// how moves and releases reach the tool handler. CursorFor follows largely the same order of tests
// to show what a press would do.
constexpr int kDividerReach = 3;
constexpr int kMinAspectDrag = 10;

// Right and bottom are excluded, so touching rectangles never both claim a point and an empty one
// is never hit.
bool Hit(const CRect& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
LONG RoundAway(double v) { return LONG(std::lround(v)); }

// Angle of the point seen from the centre, radians anticlockwise with y up.
double AngleFrom(CPoint centre, CPoint p) { return std::atan2(double(centre.y - p.y), double(p.x - centre.x)); }

} // namespace

// The first match wins. A path, rectangle or angle request claims a press on its handles alone; a
// press elsewhere falls through to the later tests.
void CCorvaneScrollView::OnLButtonDown(UINT flags, CPoint p)
{
    if (!m_cvn || !m_cvn->HasImage()) return;
    const auto start = [&](ViewOperation operation) { m_operation = operation; };
    if (m_angleDistanceRequest && Hit(m_endHandleRect, p)) return start(AngleDistanceDrag);
    if (!m_angleDistanceRequest) {
        if (m_zoomRectPending) {
            // The anchor is in picture pixels here, but in client pixels for a pan. OnLButtonUp
            // relies on this when it maps the zoom rectangle.
            m_requestEnd = m_anchor = GetPixelFromPoint(p);
            return start(ZoomRectDrag);
        }
        if (m_panRequest) {
            m_anchor = p;
            return start(Pan);
        }
        if (m_pathRequest) {
            if (Hit(m_endHandleRect, p)) return start(PathEndDrag);
            if (Hit(m_startHandleRect, p)) return start(PathStartDrag);
        } else if (m_rectRequest) {
            if (Hit(m_endHandleRect, p)) return start(RectEndDrag);
            if (Hit(m_startHandleRect, p)) return start(RectStartDrag);
        } else {
            // Without a pending request these two points hold client positions, which the crop
            // drags measure from. While a path or rectangle request is active they hold its end
            // points in picture pixels and must not be overwritten.
            m_requestStart = m_requestEnd = p;
        }
    }
    if (m_pointRequest) return start(PointPick);
    if (m_colourRequest) return start(ColourPick);

    const CRect client = ClientRect();
    switch (m_displayMode) {
    case SplitH:
        // With a divider at 400, presses from 397 to 403 take it; others go on to the hand pan.
        if (std::abs(p.x - RoundAway(client.Width() * m_splitX)) <= kDividerReach) return start(SplitHDivider);
        break;
    case SplitV:
        if (std::abs(p.y - RoundAway(client.Height() * m_splitY)) <= kDividerReach) return start(SplitVDivider);
        break;
    case Crop: return StartCropDrag(p);
    case Spot: return SpotPress(p);
    case RedEye: return RedEyePress(p);
    case Mask:
        // The operation is left at None on purpose: OnMouseMove and OnLButtonUp pass events to the
        // handler in that state.
        if (ToolHandler* handler = m_cvn->GetToolEventHandler()) handler->OnLButtonDown(*this, flags, p);
        return;
    default: break;
    }
    m_anchor = p;
    start(Pan);
}

// Armed tools come first, then resize handles, then rotation handles. After that a press inside
// the frame moves the picture and one outside turns it. OnLButtonDown has already stored the press
// in m_requestStart.
void CCorvaneScrollView::StartCropDrag(CPoint p)
{
    if (m_straightening) {
        m_straightening = false;
        m_operation = Straighten;
        m_cvn->StartStraighten();
        return;
    }
    if (m_aspectCropping) {
        m_aspectCropping = false;
        m_operation = AspectCrop;
        m_cvn->StartTransforming();
        return;
    }
    for (int i = 0; i < 9; ++i)
        if (Hit(m_handles[i], p)) {
            m_operation = CropHandle;
            m_handleIndex = i;
            m_cvn->StartTransforming();
            return;
        }
    for (int i = 9; i < kHandleCount; ++i)
        if (Hit(m_handles[i], p)) {
            m_operation = CropRotate;
            m_handleIndex = i - 9;
            // The value at the press is kept so that each move sets start plus total turn, and
            // rounding does not add up over a long drag.
            m_rotationAtStart = m_cvn->GetRotation();
            m_cvn->StartTransforming();
            return;
        }
    if (!Hit(m_cropScreenRect, p)) {
        m_operation = CropRotate;
        m_rotationAtStart = m_cvn->GetRotation();
    } else {
        m_operation = CropMove;
        m_translationAtStart = m_cvn->GetTranslation();
    }
    m_cvn->StartTransforming();
}

void CCorvaneScrollView::OnMouseMove(UINT flags, CPoint p)
{
    m_hoverImagePoint = CPoint(-1, -1);
    if (!m_cvn) return;
    if (m_operation == None)
        if (ToolHandler* handler = m_cvn->GetToolEventHandler()) handler->OnMouseMove(*this, flags, p);
    if (m_operation == Pan) {
        if (m_panRequest) {
            // The anchor stays put for a pan request, so d is the whole distance since the press,
            // in image pixels. The hand pan below moves its anchor along and scrolls by the step
            // since the last event.
            const CSize d = ToImage(GetImageToPixel(), p) - ToImage(GetImageToPixel(), m_anchor);
            PanCallback(d);
        } else {
            // The image follows the hand.
            ScrollBy(p - m_anchor, true);
            m_anchor = p;
        }
        Invalidate();
        return;
    }
    if (m_operation == ZoomRectDrag) {
        m_requestEnd = GetPixelFromPoint(p);
        Invalidate();
        return;
    }
    switch (m_operation) {
    case CropRotate:
    case CropHandle:
    case CropMove: MoveCropDrag(p); break;
    case Straighten: m_requestEnd = p; break;
    case AspectCrop: {
        LONG dx = p.x - m_requestStart.x, dy = p.y - m_requestStart.y;
        const auto sign = [](LONG v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
        // The side that is longer on screen is kept and the other follows from the ratio, keeping
        // its direction. With a ratio of 1.5, a drag of (90, 30) becomes (90, 60) and one of (30,
        // -60) becomes (-90, -60) or (90, -60) according to the sign of dx, here (90, -60).
        if (std::abs(dy) < std::abs(dx))
            dy = sign(dy) * RoundAway(std::abs(dx) / m_aspectRatio);
        else
            dx = sign(dx) * RoundAway(std::abs(dy) * m_aspectRatio);
        m_requestEnd = m_requestStart + CSize(dx, dy);
        break;
    }
    case PointPick: PointCallback(GetPixelFromPoint(p)); break;
    case ColourPick: m_cvn->CallbackColour(GetColourFromPoint(p)); break;
    case PathStartDrag:
    case PathEndDrag:
        (m_operation == PathStartDrag ? m_requestStart : m_requestEnd) = GetPixelFromPoint(p);
        PathCallback(m_requestStart, m_requestEnd);
        break;
    case RectStartDrag:
    case RectEndDrag:
        (m_operation == RectStartDrag ? m_requestStart : m_requestEnd) = GetPixelFromPoint(p);
        RectCallback(m_requestStart, m_requestEnd);
        break;
    case AngleDistanceDrag: AngleDistanceCallback(GetPixelFromPoint(p)); break;
    // The divider is stored as a fraction, so it keeps its relative place when the window is
    // resized. The lower bound of 1 avoids a division by zero.
    case SplitHDivider: m_splitX = std::clamp(double(p.x) / std::max<LONG>(1, ClientRect().Width()), 0.0, 1.0); break;
    case SplitVDivider: m_splitY = std::clamp(double(p.y) / std::max<LONG>(1, ClientRect().Height()), 0.0, 1.0); break;
    // Plain hovering returns here and so skips the repaint below.
    case None:
        if (m_displayMode == Spot) SpotHover(p);
        return;
    default:
        if (m_displayMode == Spot) SpotMove(p);
        if (m_displayMode == RedEye) RedEyeDrag(p);
        break;
    }
    Invalidate();
}

void CCorvaneScrollView::MoveCropDrag(CPoint p)
{
    if (m_operation == CropRotate) {
        CPoint centre = m_cvn->GetRotationCentre();
        // The same chain that DrawCrop draws with: image to paper, paper to device, then the
        // centring offset. Leaving one out would turn the picture about a point other than the one
        // shown.
        O2DLtGeneral toClient = m_spreadTransform;
        toClient += GetLtPaperToDevice();
        toClient += m_cropDisplayOffset;
        toClient.ApplyTo(centre);
        double turn = AngleFrom(centre, p) - AngleFrom(centre, m_requestStart);
        // Brings the difference into the half turn either side of zero. Going from 170 to -170
        // degrees gives -340, which becomes 20, so crossing the left side of the centre causes no
        // jump.
        if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
        if (turn <= -std::numbers::pi) turn += 2 * std::numbers::pi;
        m_cvn->SetRotation(m_rotationAtStart + turn);
        return;
    }
    if (m_operation == CropHandle) {
        O2DLtGeneral toClient = GetImageToPixel();
        toClient += m_cropDisplayOffset;
        const CPoint at = ToImage(toClient, p);
        // The handle's row and column choose the sides to move: 2 sets top and right, 3 sets left
        // alone. The other sides keep the values of GetOriginalClip.
        CRect rect = m_cvn->GetOriginalClip();
        const int i = m_handleIndex;
        if (i < 3) rect.top = at.y;
        if (i > 5) rect.bottom = at.y;
        if (i % 3 == 0) rect.left = at.x;
        if (i % 3 == 2) rect.right = at.x;
        // SetClip numbers the handles without the centre, so 0 to 3 stay and 5 to 8 become 4 to 7.
        m_cvn->SetClip(rect, i < 4 ? i : i - 1);
        return;
    }
    // A distance needs no display offset, since that would cancel out between the two points.
    const CSize offset = ToImageSize(GetImageToPixel(), p - m_requestStart);
    m_cvn->SetTranslation(m_translationAtStart + offset);
}

void CCorvaneScrollView::OnLButtonUp(UINT flags, CPoint p)
{
    if (m_operation == None && m_displayMode == Mask && m_cvn)
        if (ToolHandler* handler = m_cvn->GetToolEventHandler()) handler->OnLButtonUp(*this, flags, p);
    if (m_operation == None) return;
    // Runs the move once more at the release point, so a click without any movement still takes
    // effect, for instance in a point or colour pick.
    OnMouseMove(flags, p);
    switch (m_operation) {
    case Pan:
        if (m_panRequest) {
            // The offset reached becomes the start of the next drag, as the request stays open
            // after the release.
            m_panStart = m_panOffset;
        } else {
            // Paints stop rendering the bitmaps once the pan is over, so they are brought to the
            // final position here.
            m_operation = None;
            GenerateScreenBitmaps(true);
        }
        break;
    case CropRotate:
    case CropHandle:
    case CropMove: m_cvn->EndTransforming(); break;
    case Straighten: EndStraightenDrag(); break;
    case AspectCrop: EndAspectDrag(); break;
    case PointPick:
        m_pointRequest = false;
        m_cvn->CallbackCancel();
        break;
    case ColourPick:
        m_colourRequest = false;
        m_cvn->CallbackCancel();
        break;
    case ZoomRectDrag: {
        m_requestEnd = GetPixelFromPoint(p);
        CRect paper(m_anchor, m_requestEnd);
        paper = GetCroppedImageToSpread().ApplyToMaxRect(paper);
        // The pick is closed before the zoom changes, so code run by SetZoomAndFit no longer sees
        // it as pending.
        m_zoomRectPending = false;
        m_operation = None;
        SetZoomAndFit(paper);
        break;
    }
    default:
        if (m_displayMode == Spot) SpotRelease();
        if (m_displayMode == RedEye) RedEyeRelease();
        break;
    }
    m_operation = None;
    Invalidate();
}

void CCorvaneScrollView::EndStraightenDrag()
{
    // Client y grows downwards. A line of (100, 10) falls to the right by 5.7 degrees and is
    // turned back by +5.7, anticlockwise. A steep one of (10, 100) is made upright with -5.7. A
    // line already level or upright needs nothing, and one at exactly 45 degrees counts as steep.
    const LONG dx = m_requestEnd.x - m_requestStart.x, dy = m_requestEnd.y - m_requestStart.y;
    const double x = std::abs(dx), y = std::abs(dy);
    double correction = 0;
    if (dx != 0 && dy != 0) {
        const bool sameSign = (dx > 0) == (dy > 0);
        if (sameSign)
            correction = x > y ? std::atan2(y, x) : -std::atan2(x, y);
        else
            correction = x > y ? -std::atan2(y, x) : std::atan2(x, y);
    }
    // Added to the present rotation because the line was drawn over the already turned picture.
    m_cvn->SetRotation(m_cvn->GetRotation() + correction);
    m_cvn->EndStraighten();
}

void CCorvaneScrollView::EndAspectDrag()
{
    CRect rect(m_requestStart, m_requestEnd);
    // The drag may have gone up or left, which would make the width negative and fail the test
    // below.
    rect.NormalizeRect();
    if (rect.Width() < kMinAspectDrag) {
        // Too small to be meant: the aspect tool is given up and the mouse released.
        m_cvn->CancelAspect();
        return;
    }
    O2DLtGeneral toClient = GetImageToPixel();
    toClient += m_cropDisplayOffset;
    CRect image(ToImage(toClient, rect.TopLeft()), ToImage(toClient, rect.BottomRight()));
    image.NormalizeRect();
    // The handles are numbered 0 to 7 for SetClip, so 8 lies outside them: the whole rectangle is
    // new.
    m_cvn->SetClip(image, 8);
    m_cvn->EndAspect();
}

Qt::CursorShape CCorvaneScrollView::CursorFor(CPoint p) const
{
    // The library's own pictures (hands, droppers, turning arrows) are drawn by the nearest
    // system cursor.
    if (m_pointRequest || m_colourRequest) return Qt::CrossCursor;
    if ((m_pathRequest || m_rectRequest) && (Hit(m_endHandleRect, p) || Hit(m_startHandleRect, p))) return Qt::ClosedHandCursor;
    if (m_zoomRectPending) return Qt::CrossCursor;
    if (m_panRequest) return m_operation == Pan ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    if (m_angleDistanceRequest && Hit(m_endHandleRect, p)) return Qt::ClosedHandCursor;
    if (m_displayMode == Crop) {
        if (m_aspectCropping || m_operation == AspectCrop || m_straightening || m_operation == Straighten) return Qt::CrossCursor;
        static constexpr Qt::CursorShape kSides[9] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                      Qt::SizeHorCursor,   Qt::ArrowCursor,   Qt::SizeHorCursor,
                                                      Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor};
        // The table follows the handle order, and its centre entry is just a filler that the loop
        // skips.
        for (int i = 0; i < 9; ++i)
            if (i != 4 && Hit(m_handles[i], p)) return kSides[i];
        return Hit(m_cropScreenRect, p) ? Qt::ClosedHandCursor : Qt::PointingHandCursor;
    }
    if (m_displayMode == Spot && (m_operation != None || m_selectedSpot)) return Qt::ClosedHandCursor;
    if (m_displayMode == RedEye) return RedEyeCursor(p);
    const CRect client = ClientRect();
    if (m_displayMode == SplitH && std::abs(p.x - RoundAway(client.Width() * m_splitX)) <= kDividerReach) return Qt::SplitHCursor;
    if (m_displayMode == SplitV && std::abs(p.y - RoundAway(client.Height() * m_splitY)) <= kDividerReach) return Qt::SplitVCursor;
    if (m_operation == Pan) return Qt::ClosedHandCursor;
    if (m_displayMode == Mask && client.PtInRect(p)) return Qt::BlankCursor;
    // The open hand appears when the zoom exceeds the fitted one.
    return GetZoomPercent() > m_fitZoom ? Qt::OpenHandCursor : Qt::ArrowCursor;
}

void CCorvaneScrollView::OnRButtonDown(UINT, CPoint)
{
    // Ignored during a drag, whose release still needs the selection and the undo copy cleared
    // below.
    if (m_operation != None) return;
    if (m_displayMode == Spot) {
        m_selectedSpot.reset();
        Invalidate();
    }
    if (m_displayMode == RedEye) {
        m_redEyeBefore.reset();
        m_selectedRedEye.reset();
        Invalidate();
    }
}

void CCorvaneScrollView::OnMButtonDown(UINT, CPoint p)
{
    // Pans in modes where the left button belongs to a tool. Crop is excluded because DrawCrop
    // centres the frame itself.
    if (m_operation != None || m_displayMode == Crop) return;
    m_anchor = p;
    setFocus();
    m_operation = Pan;
}

void CCorvaneScrollView::OnMButtonUp(UINT, CPoint)
{
    if (m_operation != Pan) return;
    m_operation = None;
    // As after a left-button pan, the bitmaps are rendered for the final position, since the
    // coming paint will not do it.
    GenerateScreenBitmaps(true);
    Invalidate();
}

} // namespace OndixCorvane
