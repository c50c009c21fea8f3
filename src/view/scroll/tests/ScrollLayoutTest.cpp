/*
 * Checks the layout arithmetic with plain sizes and no window. Most tests lay an extent out once,
 * derive the view area from the bars that result, and then scroll the way a view would: request a
 * corner, limit it, move. The expected numbers follow from 15-pixel bars and the 0 to 16384 scale.
 */
#include "src/view/scroll/ScrollLayout.h"

#include "src/view/scroll/ScrollBarCodes.h"

#include <gtest/gtest.h>

namespace {

constexpr CSize kBars{15, 15};

// A layout of the extent at 100 % in an available area, laid out once at the top-left.
CScrollLayout MakeLayout(CSize extent, CSize available, const CRect& insets = CRect())
{
    CScrollLayout layout;
    layout.SetDocumentRect(CRect(CPoint(0, 0), extent));
    // The transforms and placement are empty until this first layout, and the helpers below read
    // them.
    layout.Layout(CPoint(0, 0), true, available, insets, kBars);
    return layout;
}

// The view area the layout left: the available size less the bars the document needs.
CRect ViewArea(const CScrollLayout& layout, CSize available, const CRect& insets = CRect())
{
    // The bars are judged from the placement, so a layout must have run. For 4000 × 3000 in 1000 ×
    // 800 both show, leaving 985 × 785.
    ScrollBarState horizontal, vertical;
    layout.GetScrollBars(available, insets, kBars, horizontal, vertical);
    return CRect(insets.left, insets.top, insets.left + available.cx - (vertical.shown ? kBars.cx : 0),
                 insets.top + available.cy - (horizontal.shown ? kBars.cy : 0));
}

O2DDblPoint ToDocument(const CScrollLayout& layout, CPoint viewPoint)
{
    O2DDblPoint p(viewPoint);
    layout.GetViewToDoc().ApplyTo(p);
    return p;
}

} // namespace

TEST(ScrollLayout, ZoomingAboutTheCentreKeepsTheDocumentPointUnderIt)
{
    const CSize available(1000, 800);
    CScrollLayout layout = MakeLayout({4000, 3000}, available);
    // The scrolls add up, as each pass starts where the last one ended. The third would reach
    // -4234 and -3187 but stops at the far edges, -3015 and -2215.
    for (const CSize scroll : {CSize(0, 0), CSize(-1234, -987), CSize(-3000, -2200)}) {
        const CRect view = ViewArea(layout, available);
        layout.MoveTo(layout.ScrolledTopLeft(scroll, view), view);
        const CPoint centre = view.CenterPoint();
        // Taken before the zoom changes, through the transforms that the next layout replaces.
        const O2DDblPoint before = ToDocument(layout, centre);
        ASSERT_TRUE(layout.SetZoomFractions(OCFraction(2, 1), OCFraction(2, 1)));
        ASSERT_TRUE(layout.Layout(centre, true, available, CRect(), kBars));
        const O2DDblPoint after = ToDocument(layout, centre);
        // Layout rounds the anchor's offset to a whole view pixel, at most half a pixel off, which
        // is a quarter of a document pixel at zoom 2.
        EXPECT_NEAR(after.x, before.x, 0.5) << "scrolled by " << scroll;
        EXPECT_NEAR(after.y, before.y, 0.5) << "scrolled by " << scroll;
        EXPECT_EQ(layout.GetPlacement().Size(), CSize(8000, 6000));
        // Zooming back about the same centre restores the placement for the next pass and makes
        // the next change to 2/1 a real one.
        layout.SetZoomFractions(OCFraction(1, 1), OCFraction(1, 1));
        layout.Layout(centre, true, available, CRect(), kBars);
    }
    // Zoomed out below the view's size the document is centred, without bars.
    layout.SetZoomFractions(OCFraction(1, 10), OCFraction(1, 10));
    layout.Layout(CPoint(500, 400), true, available, CRect(), kBars);
    // The document is 400 × 300 here: (1000 - 400) / 2 = 300 and (800 - 300) / 2 = 250.
    EXPECT_EQ(layout.GetPlacement(), CRect(300, 250, 700, 550));
    // The whole view mapped back at ten document pixels each: (0 - 300) × 10 = -3000 and (1000 -
    // 300) × 10 = 7000.
    EXPECT_EQ(layout.GetVisibleDocumentRect(), CRect(-3000, -2500, 7000, 5500));
}

TEST(ScrollLayout, ZoomFractionsAreClampedAndComparedAsPairs)
{
    CScrollLayout layout;
    layout.SetFitToWindow(true);
    EXPECT_TRUE(layout.SetZoomFractions(OCFraction(1, 1000), OCFraction(1, 2)));
    EXPECT_TRUE(layout.GetZoomX().IsSamePair(OCFraction(5, 100))) << "below the minimum becomes the minimum";
    EXPECT_FALSE(layout.IsFitToWindow());
    EXPECT_TRUE(layout.SetZoomFractions(OCFraction(1, 2), OCFraction(1, 2)));
    // Equal pairs are no change, unlike 2/4 in the next line, which has the same value but another
    // pair.
    EXPECT_FALSE(layout.SetZoomFractions(OCFraction(1, 2), OCFraction(1, 2)));
    EXPECT_TRUE(layout.SetZoomFractions(OCFraction(2, 4), OCFraction(2, 4))) << "2/4 replacing 1/2 is a change";
    EXPECT_TRUE(layout.SetZoomFractions(OCFraction(99, 1), OCFraction(1, 1)));
    // The bound's own pair is stored, not the equal 10/1.
    EXPECT_TRUE(layout.GetZoomX().IsSamePair(OCFraction(1000, 100)));
    EXPECT_EQ(layout.ScaleByZoom(100), 100) << "the smaller axis";
    layout.SetZoomFractions(OCFraction(1500, 1000), OCFraction(1500, 1000));
    EXPECT_EQ(layout.ScaleByZoom(1000), 1500);
}

TEST(ScrollLayout, TheZoomRangeKeepsZoomedSizesWithin31Bits)
{
    CScrollLayout layout;
    // Ten is the default maximum, so it is accepted now and lies above the limit of about 7.16 set
    // next.
    layout.SetZoomFractions(OCFraction(10, 1), OCFraction(10, 1));
    EXPECT_TRUE(layout.SetZoomRangeForSize(1, 32000, 1000, CSize(300'000'000, 10)));
    layout.SetDocumentRect(CRect(0, 0, 300'000'000, 10));
    EXPECT_LE(layout.ZoomedSize().cx, 2147483647);
    // One whole unit of zoom is 300,000,000 pixels wide, so this bound shows that the maximum was
    // not lowered by as much as that beyond need.
    EXPECT_GT(layout.ZoomedSize().cx, 2147483647 - 300'000'000);
    // The same size gives the same limit, and the zoom already holds that pair.
    EXPECT_FALSE(layout.SetZoomRangeForSize(1, 32000, 1000, CSize(300'000'000, 10)));
}

TEST(ScrollLayout, AThumbInTheMiddleOfAWideDocumentScrollsHalfWay)
{
    const CSize available(1000, 500);
    CScrollLayout layout = MakeLayout({3000, 100}, available);
    const CRect view = ViewArea(layout, available);
    // The 100-pixel height needs no vertical bar, so the full width remains.
    ASSERT_EQ(view.Width(), 1000);
    const CPoint target =
        layout.ScrollRequestTopLeft(SB_THUMBTRACK | (kNoScroll << 8), 8192, view, view.Size(), CSize(100, 48));
    layout.MoveTo(layout.ScrolledTopLeft(target - layout.GetPlacement().TopLeft(), view), view);
    EXPECT_EQ(layout.GetPlacement().left, -1500);
    // The horizontal bar leaves 485 of the 500 pixels, and (485 - 100) / 2 is cut to 192. The 0xFF
    // code gives this axis an offset of 0, so the scroll doesn't touch it.
    EXPECT_EQ(layout.GetPlacement().top, 192) << "the short axis stays centred";

    ScrollBarState horizontal, vertical;
    layout.GetScrollBars(available, CRect(), kBars, horizontal, vertical);
    EXPECT_TRUE(horizontal.shown);
    EXPECT_EQ(horizontal.maximum, 16384);
    // 1000 × 16385 / 3000 is 5461.67, rounded up.
    EXPECT_EQ(horizontal.page, 5462);
    EXPECT_EQ(horizontal.position, 8192);
    EXPECT_FALSE(vertical.shown);
}

TEST(ScrollLayout, ScrollingStopsAtTheViewAreaEdgesBesideTheInsets)
{
    const CRect insets(20, 18, 0, 0);
    // The available size is already less the insets, so the view area runs from (20, 18) to (985,
    // 785) once both bars are taken off.
    const CSize available(980, 782);
    CScrollLayout layout = MakeLayout({4000, 3000}, available, insets);
    const CRect view = ViewArea(layout, available, insets);
    EXPECT_EQ(layout.GetPlacement().TopLeft(), CPoint(20, 18));

    const CPoint end = layout.ScrollRequestTopLeft(SB_RIGHT | (SB_BOTTOM << 8), 0, view, {}, {});
    layout.MoveTo(layout.ScrolledTopLeft(end - layout.GetPlacement().TopLeft(), view), view);
    EXPECT_EQ(layout.GetPlacement().BottomRight(), view.BottomRight());
    // An offset far beyond the document checks the near limit, which is the inset corner and not
    // (0, 0).
    layout.MoveTo(layout.ScrolledTopLeft(CSize(100000, 100000), view), view);
    EXPECT_EQ(layout.GetPlacement().TopLeft(), view.TopLeft()) << "not under the rulers";
}

TEST(ScrollLayout, ScrollBarModesDecideWhetherABarShows)
{
    struct Case {
        int mode;
        CSize extent;
        bool shown;
    };
    // Only the horizontal mode varies; a height of 100 in 500 never calls for a vertical bar that
    // could narrow the width.
    const Case cases[] = {
        {CScrollLayout::kShownWhenNeeded, {3000, 100}, true}, {CScrollLayout::kShownWhenNeeded, {300, 100}, false},
        {CScrollLayout::kNeverShown, {3000, 100}, false},     {CScrollLayout::kAlwaysShown, {300, 100}, true},
    };
    for (const Case& c : cases) {
        CScrollLayout layout;
        layout.SetModes(c.mode, CScrollLayout::kShownWhenNeeded);
        layout.SetDocumentRect(CRect(CPoint(0, 0), c.extent));
        layout.Layout(CPoint(0, 0), true, {1000, 500}, CRect(), kBars);
        ScrollBarState horizontal, vertical;
        layout.GetScrollBars({1000, 500}, CRect(), kBars, horizontal, vertical);
        EXPECT_EQ(horizontal.shown, c.shown) << "mode " << c.mode << " width " << c.extent.cx;
    }
}

TEST(ScrollLayout, FitZoomTakesTheSmallerAxisWithinTheRange)
{
    CScrollLayout layout;
    // The axes give 1/4 and 2/5, and the smaller one wins, reduced from 1000/4000.
    EXPECT_TRUE(layout.FitZoom(CRect(0, 0, 4000, 2000), {1000, 800}).IsSamePair(OCFraction(1, 4)));
    // The axes ask for 100 and 80; even the smaller is above the maximum.
    EXPECT_TRUE(layout.FitZoom(CRect(0, 0, 10, 10), {1000, 800}).IsSamePair(OCFraction(1000, 100)));
    layout.SetZoomFractions(OCFraction(3, 2), OCFraction(3, 2));
    // No width is available, so the present zoom x comes back.
    EXPECT_TRUE(layout.FitZoom(CRect(0, 0, 10, 10), {0, 800}).IsSamePair(OCFraction(3, 2)));
    layout.SetPhysicalResolution(192); // 100 % is print size: twice the pixels at 96 upi
    // 192 × 1000 over 96 × 4000 is 1/2, below the 4/5 of the height; compared by value, not as a
    // pair.
    EXPECT_EQ(layout.FitZoom(CRect(0, 0, 4000, 2000), {1000, 800}).Compare(OCFraction(1, 2)), 0);
}
