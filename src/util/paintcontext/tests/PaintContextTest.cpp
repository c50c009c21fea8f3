/*
 * Checks a paint context by drawing into small bitmaps in memory and reading their bytes back. The
 * usual path is to make a target, hand it to the context with SetTarget, set a fill, clip or
 * selection, draw, then count or compare pixels. Colours are written with red in the lowest byte
 * while pixels store blue first, so red is read at byte 2 and blue at byte 0. The counts rely on a
 * new target starting out as zeros. Targets, fills and selections reach the context as plain
 * pointers, so the test keeps them alive while it draws.
 */
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

namespace {

// A failed CreateBitmap is reported by EXPECT_TRUE but does not stop the test, because ASSERT
// macros cannot be used in a function that returns a value.
Kernel::CPtr<LockedBitmap> NewTarget(int w, int h, int bpp = 32, int order = Kernel::ColourOrder::BGR)
{
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->CreateBitmap(w, h, bpp, order, 0, true, 0));
    return bitmap;
}

// Paints one opaque colour (0xAABBGGRR) into 32-bit bitmaps, blue first.
class FlatFill : public IPaintFill {
public:
    explicit FlatFill(DWORD colour) : m_colour(colour) {}
    void RenderFill(Kernel::CBaseBitmap& bitmap, const CRect& rect, const O2DLtBase&) const override
    {
        // There is no bounds check here: the rectangle must already be cut to the bitmap by the
        // caller.
        for (LONG y = rect.top; y < rect.bottom; ++y)
            for (LONG x = rect.left; x < rect.right; ++x) {
                BYTE* p = bitmap.GetBits(CPoint(x, y));
                // The red and blue bytes change places: 0xFF0000FF is stored as 0, 0, 255, 255,
                // which is opaque red.
                p[0] = BYTE(m_colour >> 16), p[1] = BYTE(m_colour >> 8), p[2] = BYTE(m_colour), p[3] = BYTE(m_colour >> 24);
            }
    }

private:
    DWORD m_colour;
};

// A selection whose mask has the same value everywhere. It never calls itself empty, even with
// value 0, so a fill is held back only if the context reads the mask itself.
class MaskSelection : public IPaintSelection {
public:
    MaskSelection(CRect bounds, BYTE value) : m_bounds(bounds), m_mask(NewTarget(bounds.Width(), bounds.Height(), 8, 4))
    {
        m_mask->Clear(value);
    }
    bool IsEmpty() const override { return false; }
    CRect GetBounds() const override { return m_bounds; }
    LockedBitmap* GetBitmap() const override { return m_mask.get(); }

private:
    CRect m_bounds;
    Kernel::CPtr<LockedBitmap> m_mask;
};

// Takes a pixel as written when its alpha byte is not 0, so the target must have four bytes a
// pixel. The points come out row by row from the left, whatever order they were drawn in.
int CountWritten(const Kernel::CBaseBitmap& target, std::vector<CPoint>* where = nullptr)
{
    int count = 0;
    for (LONG y = 0; y < target.Height(); ++y)
        for (LONG x = 0; x < target.Width(); ++x)
            if (target.GetBits(CPoint(x, y))[3] != 0) {
                ++count;
                if (where) where->push_back(CPoint(x, y));
            }
    return count;
}

} // namespace

TEST(WinPaintContext, ANewTargetIsClippedAndInvalidatedWhole)
{
    WinPaintContext context;
    auto target = NewTarget(100, 50);
    ASSERT_TRUE(context.SetTarget(target.get()));
    EXPECT_EQ(context.GetClipList(), std::vector<CRect>{CRect(0, 0, 100, 50)});
    EXPECT_EQ(context.GetInvalidList(), std::vector<CRect>{CRect(0, 0, 100, 50)});
    EXPECT_FALSE(context.SetTarget(nullptr));
}

// Each case starts from the single invalid square 0..10. A rectangle inside it changes nothing;
// one that overlaps it stays whole while the older square is cut back to 0..5; one larger than the
// target is cut to 100 x 50 and replaces the square.
TEST(WinPaintContext, InvalidRectanglesStayDisjoint)
{
    auto target = NewTarget(100, 50);
    struct Case {
        CRect invalidate;
        std::vector<CRect> expected;
    };
    const Case cases[] = {
        {CRect(2, 2, 5, 5), {CRect(0, 0, 10, 10)}},
        {CRect(5, 0, 20, 10), {CRect(0, 0, 5, 10), CRect(5, 0, 20, 10)}},
        {CRect(-5, -5, 200, 200), {CRect(0, 0, 100, 50)}},
    };
    for (const Case& c : cases) {
        WinPaintContext context;
        context.SetTarget(target.get());
        // SetTarget has invalidated the whole target, so that is removed first to start from an
        // empty list.
        context.ValidateRect(CRect(0, 0, 100, 50));
        const CRect ten(0, 0, 10, 10);
        context.InvalidateRect(&ten);
        context.InvalidateRect(&c.invalidate);
        EXPECT_EQ(context.GetInvalidList(), c.expected) << c.invalidate;
    }
    WinPaintContext context;
    context.SetTarget(target.get());
    context.ValidateRect(CRect(0, 0, 100, 50));
    const CRect ten(0, 0, 10, 10);
    context.InvalidateRect(&ten);
    context.ValidateRect(CRect(3, 3, 6, 6));
    // Taking a 3 x 3 hole out of the 10 x 10 square leaves four pieces of 30, 40, 9 and 12 pixels,
    // together 91 = 100 - 9. The comparison also fixes their order: left, right, top, bottom.
    EXPECT_EQ(context.GetInvalidList(),
              (std::vector<CRect>{CRect(0, 0, 3, 10), CRect(6, 0, 10, 10), CRect(3, 0, 6, 3), CRect(3, 6, 6, 10)}));
}

TEST(WinPaintContext, LinesLeaveOutTheirEndPixelAndFramesWriteEachBorderPixelOnce)
{
    struct Case {
        CPoint from, to;
        LONG first, last;
    };
    for (const Case& c : {Case{{0, 0}, {5, 0}, 0, 4}, Case{{5, 0}, {0, 0}, 1, 5}}) {
        auto target = NewTarget(10, 3);
        WinPaintContext context;
        context.SetTarget(target.get());
        context.MoveTo(c.from);
        context.LineTo(c.to);
        std::vector<CPoint> written;
        EXPECT_EQ(CountWritten(*target, &written), 5);
        // The scan runs from the left, so front is the lowest x and not the start of the line:
        // drawn from 5 to 0, the pixels are 1 to 5 and the end pixel 0 is left out.
        EXPECT_EQ(written.front(), CPoint(c.first, 0));
        EXPECT_EQ(written.back(), CPoint(c.last, 0));
    }
    // In XOR mode a pixel written twice would be back to 0.
    auto target = NewTarget(10, 10);
    WinPaintContext context;
    context.SetTarget(target.get());
    context.SetPixelMode(1);
    context.FrameRect(CRect(0, 0, 4, 3), 0x0000FF);
    int written = 0;
    for (LONG y = 0; y < 10; ++y)
        for (LONG x = 0; x < 10; ++x) {
            const BYTE red = target->GetBits(CPoint(x, y))[2];
            EXPECT_TRUE(red == 0 || red == 0xFF);
            written += red == 0xFF;
        }
    // The border of a 4 x 3 frame is 12 pixels less the 2 x 1 inside, which is 10. A corner drawn
    // by two sides would cancel itself and lower the count.
    EXPECT_EQ(written, 10);
    EXPECT_EQ(target->GetBits(CPoint(1, 1))[2], 0);
}

// Over a fully transparent pixel the colour is stored unscaled and the opacity goes into alpha.
// With transparency locked the colour bytes still change but alpha stays 0. Over an opaque pixel
// the opacity blends the colour and alpha stays 255.
TEST(WinPaintContext, PlottingOverTransparencyTakesTheOpacityAsAlphaUnlessLocked)
{
    for (const bool locked : {false, true}) {
        WinPaintContext context;
        context.m_opacity = 128;
        context.m_lockTransparency = locked;
        BYTE pixel[4] = {0, 0, 0, 0};
        context.PlotPixel(pixel, 0x123456);
        EXPECT_EQ(pixel[0], 0x12);
        EXPECT_EQ(pixel[2], 0x56);
        EXPECT_EQ(pixel[3], locked ? 0 : 128);
    }
    WinPaintContext context;
    context.m_opacity = 128;
    BYTE opaque[4] = {0, 0, 0, 255};
    context.PlotPixel(opaque, 0xFFFFFF);
    EXPECT_EQ(opaque[0], 128); // (128 x 255 x 257 + 256) >> 16
    EXPECT_EQ(opaque[3], 255);
}

TEST(WinPaintContext, PixelOperationsLeaveOtherFormatsAlone)
{
    auto target = NewTarget(8, 8, 24);
    WinPaintContext context;
    context.SetTarget(target.get());
    context.MoveTo(CPoint(0, 0));
    context.LineTo(CPoint(7, 7));
    context.FrameRect(CRect(0, 0, 8, 8), 0xFFFFFF);
    context.FillCheckerboard(CPoint(0, 0), 0xFFFFFF, 0xFFFFFF, 2);
    EXPECT_EQ(context.SetPixel(1, 1, 0xFFFFFF), nullptr);
    // White would set every byte, so looking at the first byte of each pixel is enough to notice a
    // write.
    for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 8; ++x) EXPECT_EQ(target->GetBits(CPoint(x, y))[0], 0);
}

TEST(WinPaintContext, CheckerboardCellsAlternate)
{
    auto target = NewTarget(20, 20);
    WinPaintContext context;
    context.SetTarget(target.get());
    // With cells of 8 pixels, (0, 0) and (8, 8) fall in cells of the first colour, and (8, 0), one
    // cell to the right, in the second.
    context.FillCheckerboard(CPoint(0, 0), 0x0000FF, 0xFF0000, 8);
    EXPECT_EQ(target->GetBits(CPoint(0, 0))[2], 0xFF);
    EXPECT_EQ(target->GetBits(CPoint(8, 0))[0], 0xFF);
    EXPECT_EQ(target->GetBits(CPoint(8, 8))[2], 0xFF);
    EXPECT_EQ(target->GetBits(CPoint(8, 8))[3], 0xFF);
}

TEST(WinPaintContext, TransformsComposeNewestFirst)
{
    WinPaintContext context;
    context.SetTransform(O2DLtTranslate(10, 0));
    context.PushTransform(O2DLtScale(2));
    context.PushTransform(O2DLtTranslate(0, 5));
    context.PopTransform();
    // The pop drops only the last translation, leaving the scale over the base. Scale and
    // translation do not commute (2x + 10 against 2x + 20), so a wrong order would fail here.
    O2DLtGeneral expected = O2DLtScale(2);
    expected += O2DLtTranslate(10, 0);
    EXPECT_EQ(context.GetTransform(), expected);
    EXPECT_EQ(context.GetBaseTransform(), O2DLtGeneral(O2DLtTranslate(10, 0)));
}

TEST(WinPaintContext, FillsKeepToTheClipAndTheSelection)
{
    FlatFill red(0xFF0000FF);
    const CRect outsideClip(10, 10, 20, 20);
    for (const bool antialias : {false, true}) {
        auto target = NewTarget(30, 30);
        WinPaintContext context;
        context.SetTarget(target.get());
        context.SetFill(&red);
        context.SetAntialias(antialias);
        const CRect clip(0, 0, 5, 5);
        context.SetClipRect(&clip);
        context.FillRect(outsideClip);
        // The rectangle lies wholly outside the clip. Only the antialiased fill is held back by
        // it; the plain fill writes all 10 x 10 = 100 pixels.
        EXPECT_EQ(CountWritten(*target), antialias ? 0 : 100) << antialias;
    }
    auto target = NewTarget(30, 30);
    WinPaintContext context;
    context.SetTarget(target.get());
    context.SetFill(&red);
    context.FillRect(outsideClip);
    EXPECT_EQ(CountWritten(*target), 100);
    EXPECT_EQ(target->GetBits(CPoint(15, 15))[2], 0xFF);

    auto blank = NewTarget(30, 30);
    context.SetTarget(blank.get());
    const MaskSelection nothingSelected(CRect(0, 0, 30, 30), 0);
    context.m_selection = &nothingSelected;
    context.FillRect(outsideClip);
    EXPECT_EQ(CountWritten(*blank), 0);
}

// A rectangle filled through a selection's mask takes each pixel's mask value as its cover,
// whether the rectangle lies on whole pixels (four corners) or is drawn as a general polygon
// (a fifth point on a side), also where the selection and the rectangle reach past the target.
TEST(WinPaintContext, ARectangleFilledThroughAMaskTakesTheMaskValueAtEachPixel)
{
    // Gives neighbouring pixels different mask values, so a mask read one pixel off is noticed:
    // (1, 0) holds 37, (0, 1) holds 11 and (7, 0) holds 259 - 256 = 3. ValueAt takes target
    // coordinates, which must lie within the bounds.
    class PatternSelection : public IPaintSelection {
    public:
        explicit PatternSelection(CRect bounds) : m_bounds(bounds), m_mask(NewTarget(bounds.Width(), bounds.Height(), 8, 4))
        {
            for (LONG y = 0; y < bounds.Height(); ++y)
                for (LONG x = 0; x < bounds.Width(); ++x) m_mask->GetBits(CPoint(x, y))[0] = BYTE((x * 37 + y * 11) % 256);
        }
        bool IsEmpty() const override { return false; }
        CRect GetBounds() const override { return m_bounds; }
        LockedBitmap* GetBitmap() const override { return m_mask.get(); }
        BYTE ValueAt(CPoint p) const { return m_mask->GetBits(CPoint(p.x - m_bounds.left, p.y - m_bounds.top))[0]; }

    private:
        CRect m_bounds;
        Kernel::CPtr<LockedBitmap> m_mask;
    };
    struct Case {
        CRect rect, selection;
        CPoint shift; // the context's transform
    };
    const Case cases[] = {
        {CRect(3, 4, 20, 15), CRect(0, 0, 24, 18), CPoint(0, 0)},
        {CRect(-6, 2, 12, 30), CRect(-8, 0, 16, 26), CPoint(0, 0)},
        {CRect(0, 0, 10, 8), CRect(2, 1, 30, 30), CPoint(5, 3)},
    };
    FlatFill red(0xFF0000FF);
    for (const Case& c : cases)
        for (const bool general : {false, true}) {
            auto target = NewTarget(24, 24);
            PatternSelection selection(c.selection);
            WinPaintContext context;
            context.SetTarget(target.get());
            context.SetTransform(O2DLtTranslate(c.shift.x, c.shift.y));
            context.SetFill(&red);
            context.SetAntialias(true);
            context.m_selection = &selection;
            const CRect& r = c.rect;
            O2DArrayPoint points{r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom)};
            // The extra point lies on the top side, so the outline stays the same while the shape
            // no longer has just four corners.
            if (general) points.insert(points.begin() + 1, CPoint((r.left + r.right) / 2, r.top));
            context.FillPolygonPoints(points);
            // The transform moves the rectangle but not the selection. In the last case the
            // rectangle becomes (5, 3, 15, 11), and pixel (5, 3) reads the mask at (3, 2): 111 +
            // 22 = 133.
            const CRect filled = (r + c.shift) & c.selection;
            for (LONG y = 0; y < 24; ++y)
                for (LONG x = 0; x < 24; ++x) {
                    // An opaque fill over a transparent target leaves the cover itself as alpha,
                    // so alpha can be compared directly with the mask value.
                    const int expected = filled.PtInRect(CPoint(x, y)) ? selection.ValueAt(CPoint(x, y)) : 0;
                    ASSERT_EQ(target->GetBits(CPoint(x, y))[3], expected)
                        << "pixel " << x << "," << y << " of " << r.left << "," << r.top << (general ? " as a polygon" : "");
                }
        }
}
