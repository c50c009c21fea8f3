/*
 * Turns a document extent, a zoom and the space of a view into a placement in whole view pixels,
 * and derives from it the transforms, the visible rectangle and the scroll bars. A new zoom takes
 * effect only when Layout runs, which still needs the transform of the previous layout to find the
 * document point to hold. Scrolling keeps the size: ScrollRequestTopLeft turns a code into a
 * wanted corner, ScrolledTopLeft limits the move and MoveTo stores it. Placement and transforms
 * change together, through RebuildTransforms.
 */
#include "src/view/scroll/ScrollLayout.h"

#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr LONGLONG kLongMax = std::numeric_limits<LONG>::max();

// numerator ÷ denominator rounded half away from zero, kept within 32 bits.
LONG RoundedQuotient(__int128 numerator, __int128 denominator)
{
    // The sign is set aside because integer division cuts toward zero: -5 ÷ 2 becomes (5 + 1) / 2
    // = 3, then -3.
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    const __int128 magnitude = (numerator + denominator / 2) / denominator;
    const __int128 clamped = std::min<__int128>(magnitude, kLongMax);
    return LONG(negative ? -clamped : clamped);
}

// A fraction of two 64-bit values brought within 32 bits, exact where it fits.
OCFraction MakeFraction(LONGLONG numerator, LONGLONG denominator)
{
    const LONGLONG divisor = std::gcd(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    // Halving both parts keeps the ratio nearly the same while shedding bits; the denominator
    // stops at 1 so that it can't become zero.
    while (std::llabs(numerator) > kLongMax || denominator > kLongMax) {
        numerator /= 2;
        denominator = std::max<LONGLONG>(1, denominator / 2);
    }
    return OCFraction(LONG(numerator), LONG(denominator));
}

// Whether a scroll bar in the mode shows beside a document of the length in the space.
bool TakesRoom(LONG length, LONG space, int mode)
{
    return mode == CScrollLayout::kAlwaysShown || (mode != CScrollLayout::kNeverShown && length > space);
}

} // namespace

void CScrollLayout::SetZoomRange(LONG minNum, LONG maxNum, LONG den)
{
    // The stored zooms are not clamped here, so they can lie outside the new range until they are
    // next set.
    m_minZoom = OCFraction(minNum, den);
    m_maxZoom = OCFraction(maxNum, den);
}

bool CScrollLayout::SetZoomRangeForSize(LONG minNum, LONG maxNum, LONG den, CSize size)
{
    m_minZoom = OCFraction(minNum, den);
    m_maxZoom = OCFraction(maxNum, den);
    // The document's size at 100 % in screen pixels, on the larger axis.
    const OCFraction unit(1, 1);
    const LONG largest = std::max(ScaleLength(size.cx, unit, m_screenUpiX), ScaleLength(size.cy, unit, m_screenUpiY));
    if (largest > 0) {
        // For 300,000,000 pixels the limit is 2147483647/300000000, about 7.16, so a maximum of 32
        // drops to that. An empty size has no limit and must not become the denominator.
        const OCFraction limit(LONG(kLongMax), largest);
        if (limit < m_maxZoom) m_maxZoom = limit;
    }
    const OCFraction x = Clamp(m_zoomX), y = Clamp(m_zoomY);
    const bool changed = !x.IsSamePair(m_zoomX) || !y.IsSamePair(m_zoomY);
    m_zoomX = x;
    m_zoomY = y;
    return changed;
}

OCFraction CScrollLayout::Clamp(const OCFraction& zoom) const
{
    // A zoom inside the range comes back as the caller's own pair, and one outside as the pair of
    // the bound, which matters to the IsSamePair tests.
    if (zoom < m_minZoom) return m_minZoom;
    if (zoom > m_maxZoom) return m_maxZoom;
    return zoom;
}

bool CScrollLayout::SetZoomFractions(const OCFraction& x, const OCFraction& y)
{
    const OCFraction clampedX = Clamp(x), clampedY = Clamp(y);
    // Setting the same pairs again leaves fitting to the window on; a caller that stores a fitted
    // zoom through here has to set the flag afterwards.
    if (clampedX.IsSamePair(m_zoomX) && clampedY.IsSamePair(m_zoomY)) return false;
    m_zoomX = clampedX;
    m_zoomY = clampedY;
    m_fitToWindow = false;
    return true;
}

LONG CScrollLayout::ScaleByZoom(LONG value) const
{
    return std::min(MulDiv(value, m_zoomX.GetNumerator(), m_zoomX.GetDenominator()),
                    MulDiv(value, m_zoomY.GetNumerator(), m_zoomY.GetDenominator()));
}

OCFraction CScrollLayout::FitZoom(const CRect& rect, CSize available) const
{
    if (available.cx <= 0 || available.cy <= 0 || rect.IsRectEmpty()) return m_zoomX;
    // zoom = physical scale × available ÷ rectangle, physical scale = resolution ÷ screen upi.
    const auto axis = [&](LONG space, LONG length, int upi) {
        // The products are formed in 64 bits. At resolution 192 and 96 upi, 4000 document units in
        // 1000 pixels give 192000/384000, which is 1/2; without a resolution they give 1/4.
        return m_resolution > 0 ? MakeFraction(LONGLONG(m_resolution) * space, LONGLONG(upi) * length)
                                : MakeFraction(space, length);
    };
    const OCFraction x = axis(available.cx, rect.Width(), m_screenUpiX);
    const OCFraction y = axis(available.cy, rect.Height(), m_screenUpiY);
    return Clamp(y < x ? y : x);
}

void CScrollLayout::SetScreenUpi(int x, int y)
{
    // FitZoom divides by these values, so they are kept at 1 or more.
    m_screenUpiX = std::max(1, x);
    m_screenUpiY = std::max(1, y);
}

void CScrollLayout::SetModes(int horizontal, int vertical)
{
    m_horizontalMode = horizontal;
    m_verticalMode = vertical;
}

LONG CScrollLayout::ScaleLength(LONG length, const OCFraction& zoom, int upi) const
{
    if (m_resolution <= 0) return RoundedQuotient(__int128(length) * zoom.GetNumerator(), zoom.GetDenominator());
    // Length, numerator and upi together can pass 64 bits, hence the 128-bit product. At zoom 1/1,
    // 96 upi and resolution 192, a length of 4000 becomes 2000.
    return RoundedQuotient(__int128(length) * zoom.GetNumerator() * upi, __int128(zoom.GetDenominator()) * m_resolution);
}

double CScrollLayout::ScaleCoordinate(double length, const OCFraction& zoom, int upi) const
{
    // Same scale as ScaleLength but unrounded, so that Layout rounds the anchor's offset just
    // once.
    const double physical = m_resolution > 0 ? double(upi) / m_resolution : 1.0;
    return length * zoom.ToDouble() * physical;
}

CSize CScrollLayout::ZoomedSize() const
{
    return {ScaleLength(m_extent.Width(), m_zoomX, m_screenUpiX), ScaleLength(m_extent.Height(), m_zoomY, m_screenUpiY)};
}

bool CScrollLayout::Layout(CPoint anchor, bool clamp, CSize available, const CRect& insets, CSize barSizes)
{
    if (m_extent.IsRectEmpty()) return false;
    CSize size = available;
    // Room for both bars is required even when neither will show. Both early returns come before
    // any member changes, so the old placement stays valid.
    if (size.cx <= barSizes.cx || size.cy <= barSizes.cy) return false;
    const CSize zoomed = ZoomedSize();
    // A bar that will show takes its room; the width is not tested again after the height.
    if (TakesRoom(zoomed.cx, size.cx, m_horizontalMode)) size.cy -= barSizes.cy;
    if (TakesRoom(zoomed.cy, size.cy, m_verticalMode)) size.cx -= barSizes.cx;

    // Keep the document point under the anchor in place.
    O2DDblPoint docPoint(anchor);
    // m_viewToDoc still belongs to the previous layout, while the zooms used below are already the
    // new ones; rebuilding the transforms earlier would lose the point.
    m_viewToDoc.ApplyTo(docPoint);
    const CPoint scaled(O2DRound(ScaleCoordinate(docPoint.x - m_extent.left, m_zoomX, m_screenUpiX)),
                        O2DRound(ScaleCoordinate(docPoint.y - m_extent.top, m_zoomY, m_screenUpiY)));
    // With the placement at 0, an anchor at 500 lies on document point 500; at zoom 2 that point
    // is 1000 pixels in, so the placement starts at -500.
    CPoint topLeft = anchor - CSize(scaled.x, scaled.y);
    // Only the change of the insets since the last layout shifts the document; recording them
    // below keeps a repeated layout from shifting it again.
    topLeft += CSize(insets.left - m_appliedInsets.left, insets.top - m_appliedInsets.top);
    m_appliedInsets = insets;

    if (clamp) {
        // Centres a document that fits, otherwise closes a gap at the far edge or at the near one.
        // A length of 400 in a space of 1000 without an inset starts at 300.
        const auto clampAxis = [](LONG& start, LONG inset, LONG space, LONG length) {
            if (space >= length)
                start = inset + (space - length) / 2;
            else if (start + length < inset + space)
                start = inset + space - length;
            else if (start > inset)
                start = inset;
        };
        clampAxis(topLeft.x, insets.left, size.cx, zoomed.cx);
        clampAxis(topLeft.y, insets.top, size.cy, zoomed.cy);
    }
    m_placement = CRect(topLeft, zoomed);
    RebuildTransforms(CRect(insets.left, insets.top, insets.left + size.cx, insets.top + size.cy));
    return true;
}

// Computes the limited corner without moving anything; MoveTo applies it. A positive offset moves
// the document right or down, toward showing its start.
CPoint CScrollLayout::ScrolledTopLeft(CSize offset, const CRect& viewArea) const
{
    CPoint topLeft = m_placement.TopLeft();
    const auto axis = [](LONG& start, LONG delta, LONG viewStart, LONG viewEnd, LONG placementEnd, LONG length) {
        // An axis that isn't scrolled keeps its position, even one that a layout without clamp
        // left off centre.
        if (delta == 0) return;
        const LONG excess = length - (viewEnd - viewStart);
        if (excess <= 0)
            start = viewStart - excess / 2;
        else if (start + delta > viewStart)
            start = viewStart;
        else if (placementEnd + delta < viewEnd)
            start = viewStart - excess;
        else
            start += delta;
    };
    axis(topLeft.x, offset.cx, viewArea.left, viewArea.right, m_placement.right, m_placement.Width());
    axis(topLeft.y, offset.cy, viewArea.top, viewArea.bottom, m_placement.bottom, m_placement.Height());
    return topLeft;
}

void CScrollLayout::MoveTo(CPoint topLeft, const CRect& viewArea)
{
    // The corner is taken as given and the size is kept, so limits are the caller's task and a
    // changed zoom needs Layout instead.
    m_placement = CRect(topLeft, m_placement.Size());
    RebuildTransforms(viewArea);
}

// The result is not limited: a line or page step can pass the document's ends, so callers send the
// difference from the present corner through ScrolledTopLeft before MoveTo.
CPoint CScrollLayout::ScrollRequestTopLeft(UINT codes, int pos, const CRect& viewArea, CSize page, CSize line) const
{
    // The order matches the values 0 to 7 of the SB_ codes and must stay so, since the raw code
    // bytes are switched on.
    enum { LineBack = 0, LineForward, PageBack, PageForward, ThumbPosition, ThumbTrack, Start, End };
    const auto axis = [&](int code, LONG start, LONG lineSize, LONG pageSize, LONG viewStart, LONG viewEnd,
                          LONG placementEnd, LONG length) {
        switch (code) {
        case LineBack: return start + lineSize;
        case LineForward: return start - lineSize;
        case PageBack: return start + pageSize;
        case PageForward: return start - pageSize;
        // Position 8192 of a 3000-pixel document is 1500 pixels in, so the placement starts 1500
        // before the view. Both axes share pos when both carry this code.
        case ThumbTrack: return viewStart - MulDiv(pos, length, kScrollScale);
        case Start: return viewStart;
        case End: return start - placementEnd + viewEnd;
        default: return start; // thumb position, end of scroll, 0xFF and unknown codes
        }
    };
    return {axis(int(codes & 0xFF), m_placement.left, line.cx, page.cx, viewArea.left, viewArea.right,
                 m_placement.right, m_placement.Width()),
            axis(int((codes >> 8) & 0xFF), m_placement.top, line.cy, page.cy, viewArea.top, viewArea.bottom,
                 m_placement.bottom, m_placement.Height())};
}

ScrollBarState CScrollLayout::BarFor(int length, int placementLength, int offset, int mode) const
{
    ScrollBarState bar;
    if (placementLength > 0) {
        bar.maximum = kScrollScale;
        // The scale from 0 to 16384 has 16385 steps: 1000 of 3000 pixels give a page of 5462. A
        // document that just fits gets 16385, which the test below takes as nothing to scroll.
        bar.page = MulDiv(length, kScrollScale + 1, placementLength);
        bar.position = MulDiv(offset, kScrollScale, placementLength);
    }
    if (mode == kNeverShown || placementLength <= 0 || bar.page > kScrollScale || bar.page < 0) bar = ScrollBarState();
    // After a reset the maximum is 0, so only the always-shown mode still shows the bar.
    bar.shown = bar.maximum > 0 || mode == kAlwaysShown;
    return bar;
}

void CScrollLayout::GetScrollBars(CSize available, const CRect& insets, CSize barSizes, ScrollBarState& horizontal,
                                  ScrollBarState& vertical) const
{
    CSize size = available;
    // The vertical bar's width comes off before the horizontal bar is judged, so both pages are
    // measured against the room left beside the bars.
    if (TakesRoom(m_placement.Height(), size.cy, m_verticalMode)) size.cx -= barSizes.cx;
    if (TakesRoom(m_placement.Width(), size.cx, m_horizontalMode)) size.cy -= barSizes.cy;
    horizontal = BarFor(size.cx, m_placement.Width(), insets.left - m_placement.left, m_horizontalMode);
    vertical = BarFor(size.cy, m_placement.Height(), insets.top - m_placement.top, m_verticalMode);
}

void CScrollLayout::RebuildTransforms(const CRect& viewArea)
{
    // Three matching corners fix the mapping. Using the rounded placement rather than the zoom
    // makes the document's corners land on whole pixels.
    const O2DDblPoint source[3] = {{double(m_extent.left), double(m_extent.top)},
                                   {double(m_extent.right), double(m_extent.top)},
                                   {double(m_extent.left), double(m_extent.bottom)}};
    const O2DDblPoint target[3] = {{double(m_placement.left), double(m_placement.top)},
                                   {double(m_placement.right), double(m_placement.top)},
                                   {double(m_placement.left), double(m_placement.bottom)}};
    // An empty rectangle has no usable inverse, so both transforms go back to their default.
    if (m_placement.IsRectEmpty() || m_extent.IsRectEmpty()) {
        m_docToView = m_viewToDoc = O2DLtGeneral();
    } else {
        m_docToView.Set(source, target);
        m_viewToDoc.Set(target, source);
    }
    // The rectangle is not cut to the extent, so it reaches past a document smaller than the view.
    m_visible = m_viewToDoc.ApplyToMaxRect(viewArea);
}
