/*
 * Draws the selected marks in the band outside a page whose top left corner is the origin, so
 * positions above or left of the page are negative. DrawPageMarks calls one function for each
 * option that is set. The functions that need positions build their geometry from the same page
 * description, so marks drawn separately still agree. GetMarkMargins stands apart from the drawing
 * and answers how much room to reserve.
 */
#include "src/print/PrepressMarks.h"

#include <cmath>
#include <ctime>

using OndixGDI::CInkColour;

namespace {

CRect Grown(const CRect& rect, int by) { return CRect(rect.left - by, rect.top - by, rect.right + by, rect.bottom + by); }

// The rectangle shrunk by a fraction of its width on every side.
CRect ShrunkBy(const CRect& rect, int divisor)
{
    // The inset comes from the width alone and is used on all four sides, so a square stays
    // square.
    const int by = rect.Width() / divisor;
    return CRect(rect.left + by, rect.top + by, rect.right - by, rect.bottom - by);
}

// Patches of equal height from the top of the bar down.
CRect Patch(const CRect& bar, int count, int index)
{
    // Integer division drops a remainder at the foot of the bar; the bars of PageMarkGeometry are
    // exact multiples of their patch count, so none arises there.
    const int height = bar.Height() / count;
    return CRect(bar.left, bar.top + index * height, bar.right, bar.top + (index + 1) * height);
}

LOGFONTW MarkFont(int height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    const char16_t face[] = u"Arial";
    // The copied range includes the terminating null.
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    return font;
}

std::string LocalDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // strftime answers 0 when the text does not fit and leaves the buffer unspecified, so that
    // case becomes an empty string.
    return std::strftime(text, sizeof text, "%x %X", &local) ? std::string(text) : std::string();
}

} // namespace

// At 300 units an inch the inner offset of 90 is 18.75 and becomes 19, and the outer offset of 360
// becomes 75.
int MarkLength(int length1440, double resolution) { return int(std::lround(length1440 * resolution / 1440.0)); }

// The initialisers build on each other and run in the order the members are declared, so inner,
// outer and page must stay declared before the rectangles and sizes derived from them. At 1440
// units an inch the band is 270 wide, giving a target half size of 135, a bar width of 162 and a
// line height of 67.
PageMarkGeometry::PageMarkGeometry(const MarkPageSource& source)
    : inner(MarkLength(kInnerOffset, source.resolution)), outer(MarkLength(kOuterOffset, source.resolution)),
      page(0, 0, source.size.cx, source.size.cy), innerRect(Grown(page, inner)), outerRect(Grown(page, outer)),
      targetHalfSize((outer - inner) / 2), barWidth(int(0.6 * (outer - inner))), lineHeight((outer - inner) / 4)
{
    // This is twice the vertical centre; taking off a bar's height and halving gives the top of a
    // centred bar. Patches are squares of the bar's width, 11 for greyscale and 8 for colour.
    const int w = barWidth, middle = innerRect.top + innerRect.bottom;
    greyscaleBar = CRect(innerRect.left - w, (middle - 11 * w) / 2, innerRect.left, (middle - 11 * w) / 2 + 11 * w);
    colourBar = CRect(innerRect.right, (middle - 8 * w) / 2, innerRect.right + w, (middle - 8 * w) / 2 + 8 * w);
}

void DrawCropMarks(OndixGDI::CRenderContext& rc, const CRect& r, double resolution, int inner, int outer)
{
    // The page rectangle fixes the line a mark lies on, and these two fix its ends, which leaves
    // the inner offset as a gap between page and mark.
    const CRect i = Grown(r, MarkLength(inner, resolution)), o = Grown(r, MarkLength(outer, resolution));
    const CInkColour black = CInkColour::Process(0, 0, 0, 255);
    rc.DrawLine(CPoint(r.left, o.top), CPoint(r.left, i.top), black);
    rc.DrawLine(CPoint(r.right, o.top), CPoint(r.right, i.top), black);
    rc.DrawLine(CPoint(r.left, o.bottom), CPoint(r.left, i.bottom), black);
    rc.DrawLine(CPoint(r.right, o.bottom), CPoint(r.right, i.bottom), black);
    rc.DrawLine(CPoint(o.left, r.top), CPoint(i.left, r.top), black);
    rc.DrawLine(CPoint(o.left, r.bottom), CPoint(i.left, r.bottom), black);
    rc.DrawLine(CPoint(o.right, r.top), CPoint(i.right, r.top), black);
    rc.DrawLine(CPoint(o.right, r.bottom), CPoint(i.right, r.bottom), black);
}

void DrawRegistrationTarget(OndixGDI::CRenderContext& rc, int x, int y, int r)
{
    const CInkColour registration = CInkColour::Registration();
    const CRect square(x - r, y - r, x + r, y + r);
    rc.DrawLine(CPoint(x, square.top), CPoint(x, square.bottom), registration);
    rc.DrawLine(CPoint(square.left, y), CPoint(square.right, y), registration);
    // For r = 135 the square is 270 wide, the circle is inset by 33 to 204 and the disc by a
    // further 51 to 102.
    const CRect circle = ShrunkBy(square, 8);
    rc.DrawEllipse(circle, registration, false);
    rc.DrawEllipse(ShrunkBy(circle, 4), registration, true);
}

void DrawRegistrationTargets(OndixGDI::CRenderContext& rc, const MarkPageSource& page)
{
    const PageMarkGeometry m(page);
    const CRect &a = m.innerRect, &b = m.outerRect;
    const int g = m.targetHalfSize;
    // Each target fills the band's width, and three half sizes from the corner keep it off the
    // crop marks: at 1440 units an inch the top left one spans x 180 to 450, while the crop mark
    // is at 0.
    const CPoint centres[] = {{b.left + g, a.top + 3 * g},    {b.left + g, a.bottom - 3 * g},
                              {a.right + g, a.top + 3 * g},   {a.right + g, a.bottom - 3 * g},
                              {a.left + 3 * g, b.top + g},    {a.right - 3 * g, b.top + g},
                              {a.left + 3 * g, a.bottom + g}, {a.right - 3 * g, a.bottom + g}};
    for (const CPoint& centre : centres) DrawRegistrationTarget(rc, centre.x, centre.y, g);
}

void DrawGreyscaleBar(OndixGDI::CRenderContext& rc, const CRect& rect)
{
    for (int i = 0; i < 11; ++i) rc.FillRect(Patch(rect, 11, i), CInkColour::Registration(i * 10));
    // The frame comes after the patches so that they do not paint over it, and it outlines the
    // patch of tint 0.
    rc.FrameRect(rect, CInkColour::Registration());
}

void DrawColourBar(OndixGDI::CRenderContext& rc, const CRect& rect)
{
    constexpr BYTE F = 255;
    // From C to CMY each patch adds or drops a single ink compared with the one above it.
    const CInkColour patches[8] = {CInkColour::Process(F, 0, 0, 0), CInkColour::Process(F, F, 0, 0),
                                   CInkColour::Process(0, F, 0, 0), CInkColour::Process(0, F, F, 0),
                                   CInkColour::Process(0, 0, F, 0), CInkColour::Process(F, 0, F, 0),
                                   CInkColour::Process(F, F, F, 0), CInkColour::Process(0, 0, 0, F)};
    for (int i = 0; i < 8; ++i) rc.FillRect(Patch(rect, 8, i), patches[i]);
}

void DrawFileInformation(OndixGDI::CRenderContext& rc, const MarkPageSource& page, const PrepressMarkOptions& options)
{
    const PageMarkGeometry m(page);
    const int h = m.lineHeight;
    const LOGFONTW font = MarkFont(h);
    const CInkColour registration = CInkColour::Registration();
    // The text starts right of whatever shares the top band. At 1440 units an inch that is 540
    // with targets, whose first one ends at 450, and 90 with crop marks only.
    const int x = options.registrationTargets ? 2 * (m.outer - m.inner) : options.cropMarks ? m.inner : 0;
    int y = h - m.outer;
    rc.TextOutLeft(CPoint(x, y), "Name: " + page.title, font, registration);
    rc.TextOutLeft(CPoint(x, y += h), LocalDateTime(), font, registration);
    const OndixGDI::CDrawModeSepCMYK* plate = rc.GetSeparation();
    // Without a separation the sheet is a composite and has no plate or screen to name.
    if (!plate) return;
    y = page.size.cy + m.inner + h;
    rc.TextOutLeft(CPoint(x, y), plate->GetPlateName(), font, registration);
    if (double angle = 0, frequency = 0; plate->GetScreen(angle, frequency))
        rc.TextOutLeft(CPoint(x, y + h),
                       "Screen: " + std::to_string(int(frequency)) + " lpi at " + std::to_string(int(angle)) + " degrees",
                       font, registration);
}

void DrawPageMarks(OndixGDI::CRenderContext& rc, const MarkPageSource& page, const PrepressMarkOptions& options)
{
    const PageMarkGeometry m(page);
    if (options.cropMarks)
        DrawCropMarks(rc, m.page, page.resolution, PageMarkGeometry::kInnerOffset, PageMarkGeometry::kOuterOffset);
    if (options.registrationTargets) DrawRegistrationTargets(rc, page);
    if (options.greyscaleBar) DrawGreyscaleBar(rc, m.greyscaleBar);
    if (options.colourBar) DrawColourBar(rc, m.colourBar);
    if (options.fileInformation) DrawFileInformation(rc, page, options);
}

CRect GetMarkMargins(const PrepressMarkOptions& options)
{
    // 360 * 72000 / 1440 is 18000, which is 18 points or a quarter of an inch.
    constexpr int side = PageMarkGeometry::kOuterOffset * 72000 / 1440;
    const bool all = options.cropMarks || options.registrationTargets;
    // Crop marks and targets need all four sides; otherwise the greyscale bar takes the left, the
    // file information the top and the colour bar the right.
    return CRect(all || options.greyscaleBar ? side : 0, all || options.fileInformation ? side : 0,
                 all || options.colourBar ? side : 0, all ? side : 0);
}
