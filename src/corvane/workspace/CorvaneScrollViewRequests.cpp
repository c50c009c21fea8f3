// Panels' requests for input in the image: the view shows their controls and turns the
// user's drags into answers, with points clamped to the picture.
#include "src/corvane/workspace/CorvaneScrollView.h"

#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OndixCorvane {

namespace {

// Cap on a dragged distance, in image pixels. Only AngleDistanceCallback applies it.
constexpr double kMaxDistance = 100.0;
constexpr double kAngleUnit = std::numbers::pi / 18000.0; // radians of a hundredth of a degree

// The point at the distance from the start along the angle (radians, anticlockwise, y up).
CPoint PointFromAngleDistance(CPoint start, double radians, double distance)
{
    // Rows grow downwards while the angle turns anticlockwise, so the sine is subtracted: from
    // (100, 100), a quarter turn and a distance of 50 give (100, 50).
    return CPoint(start.x + LONG(std::lround(distance * std::cos(radians))), start.y - LONG(std::lround(distance * std::sin(radians))));
}

} // namespace

void CCorvaneScrollView::RequestRect(const O2DDblRect& rect)
{
    m_rectRequest = true;
    // Normalised, so that each handle moves the corner it is drawn on.
    m_requestStart = O2DDblPoint(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)).Round();
    m_requestEnd = O2DDblPoint(std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)).Round();
    Invalidate();
}

void CCorvaneScrollView::StartPathRequest(CPoint start, CPoint end)
{
    m_requestStart = start;
    m_requestEnd = end;
    m_pathRequest = true;
    Invalidate();
}

// The angle is in hundredths of a degree and the line starts in the middle of the picture. The
// sign of the distance is dropped, so -20 and 20 put the end handle at the same point.
void CCorvaneScrollView::StartAngleDistanceRequest(int angle, double distance)
{
    m_angleDistanceRequest = true;
    m_requestStart = CPoint(m_bitmapRect.right / 2, m_bitmapRect.bottom / 2);
    m_requestEnd = PointFromAngleDistance(m_requestStart, angle * kAngleUnit, std::abs(distance));
    m_requestAngle = angle;
    Invalidate();
}

// Keeps the offset already in force; PanCallback adds the drag to it, so a second pan goes on from
// where the first one ended.
void CCorvaneScrollView::StartPanRequest(CSize offset)
{
    m_panRequest = true;
    m_panStart = offset;
}

void CCorvaneScrollView::EndPathRequest()
{
    m_pathRequest = false;
    Invalidate();
}

void CCorvaneScrollView::EndAngleDistanceRequest()
{
    m_angleDistanceRequest = false;
    Invalidate();
}

void CCorvaneScrollView::CallbackCancel()
{
    m_pathRequest = m_pointRequest = m_colourRequest = m_angleDistanceRequest = m_panRequest = m_rectRequest = false;
    m_zoomRectPending = false;
    Invalidate();
}

// The limits are edges, not pixels: in a picture 400 wide x may be 400, so a rectangle can take in
// the last column. Code that reads a pixel needs the tighter limit used in GetColourFromPoint.
CPoint CCorvaneScrollView::ClampToBitmap(CPoint p) const
{
    return CPoint(std::clamp<LONG>(p.x, 0, m_bitmapRect.Width()), std::clamp<LONG>(p.y, 0, m_bitmapRect.Height()));
}

void CCorvaneScrollView::PointCallback(CPoint p) { m_cvn->CallbackPoint(O2DDblPoint(ClampToBitmap(p))); }

void CCorvaneScrollView::PathCallback(CPoint a, CPoint b)
{
    // The clamped points replace the request's own, so the handles stand where the answer says,
    // even when the drag left the picture.
    m_requestStart = ClampToBitmap(a);
    m_requestEnd = ClampToBitmap(b);
    m_cvn->CallbackPath(O2DDblPoint(m_requestStart), O2DDblPoint(m_requestEnd));
}

void CCorvaneScrollView::RectCallback(CPoint a, CPoint b)
{
    m_requestStart = ClampToBitmap(a);
    m_requestEnd = ClampToBitmap(b);
    // The handles may have been dragged past each other, so the corners are sorted for the answer
    // while the stored points keep their roles.
    m_cvn->CallbackRect(O2DDblRect(std::min(m_requestStart.x, m_requestEnd.x), std::min(m_requestStart.y, m_requestEnd.y),
                                   std::max(m_requestStart.x, m_requestEnd.x), std::max(m_requestStart.y, m_requestEnd.y)));
}

void CCorvaneScrollView::PanCallback(CSize d)
{
    // The drag counts from its beginning, since m_panStart stays unchanged here. With a width of
    // 400, a start of 350 and a drag of 100, the offset stops at 400.
    const CSize offset(std::clamp<LONG>(m_panStart.cx + d.cx, -m_bitmapRect.Width(), m_bitmapRect.Width()),
                       std::clamp<LONG>(m_panStart.cy + d.cy, -m_bitmapRect.Height(), m_bitmapRect.Height()));
    m_cvn->CallbackPan(O2DDblSize(offset.cx, offset.cy));
    m_panOffset = offset;
}

void CCorvaneScrollView::AngleDistanceCallback(CPoint p)
{
    // For a start of (100, 100) and a pointer at (100, -100) the distance of 200 is cut to 100 and
    // the angle is 9000. The end handle is then rebuilt from these values as (100, 0), so it shows
    // the answer and not the pointer.
    const double distance = std::min(kMaxDistance, std::hypot(double(p.x - m_requestStart.x), double(p.y - m_requestStart.y)));
    const double radians = std::atan2(double(m_requestStart.y - p.y), double(p.x - m_requestStart.x));
    const int angle = int(std::lround(radians / kAngleUnit));
    m_cvn->AngleDistanceCallback(angle, distance);
    m_requestEnd = PointFromAngleDistance(m_requestStart, angle * kAngleUnit, distance);
    m_requestAngle = angle;
}

COLORREF CCorvaneScrollView::GetColourFromPoint(CPoint client)
{
    const CRect rect = ClientRect();
    bool before = false;
    // In the split and tiled modes the left or upper half reads the source and the other half the
    // target; in other modes the target is read. Without a target the source serves for both.
    if (m_displayMode == SplitH || m_displayMode == TileH) before = client.x <= (rect.left + rect.right) / 2;
    if (m_displayMode == SplitV || m_displayMode == TileV) before = client.y <= (rect.top + rect.bottom) / 2;
    const LockedBitmap* bitmap = before ? m_cvn->GetSourceBitmap() : m_cvn->GetTargetBitmap();
    if (!bitmap) bitmap = m_cvn->GetSourceBitmap();
    if (!bitmap) return 0;
    const CPoint at = GetPixelFromPoint(client);
    // The point may lie beside the picture; the nearest edge pixel is read then.
    const CPoint inside(std::clamp<LONG>(at.x, 0, bitmap->Width() - 1), std::clamp<LONG>(at.y, 0, bitmap->Height() - 1));
    return bitmap->GetPixelColour(inside) & 0xFFFFFF;
}

} // namespace OndixCorvane
