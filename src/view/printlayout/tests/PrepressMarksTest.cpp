/*
 * Checks the geometry and the drawing of the marks printed around a page: text, crop marks,
 * registration targets, a greyscale bar and a colour bar. The first two tests compare computed
 * lengths and margins with worked numbers. The others draw a small page into an image through a
 * render context, with or without a separation plate pushed, and look at single pixels or count
 * dark ones at places taken from the same geometry. Page units, not pixels, are used throughout,
 * and the helper struct converts them.
 */
#include "src/print/PrepressMarks.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using OndixGDI::CDrawModeSepCMYK;
using OndixGDI::CRenderContext;

namespace {

TEST(PrepressMarks, TheBandAndEveryMarkScaleWithTheUnitsAnInch)
{
    struct Case {
        double resolution;
        int inner, outer, halfSize, barWidth, lineHeight;
    };
    // The band runs from 1/16 to 1/4 inch outside the page: 1440 / 16 = 90 and 1440 / 4 = 360,
    // leaving 270. Half of that is the target's half size, 135, and a quarter is the line height,
    // 67.5, which comes out as 67.
    for (const Case c : {Case{72000, 4500, 18000, 6750, 8100, 3375}, Case{1440, 90, 360, 135, 162, 67}}) {
        const PageMarkGeometry m(MarkPageSource{CSize(1000, 2000), c.resolution, ""});
        EXPECT_EQ(m.inner, c.inner) << c.resolution;
        EXPECT_EQ(m.outer, c.outer) << c.resolution;
        EXPECT_EQ(m.targetHalfSize, c.halfSize) << c.resolution;
        EXPECT_EQ(m.barWidth, c.barWidth) << c.resolution;
        EXPECT_EQ(m.lineHeight, c.lineHeight) << c.resolution;
        // Eleven square patches, for tints 0 to 100 in steps of ten.
        EXPECT_EQ(m.greyscaleBar.Size(), CSize(c.barWidth, 11 * c.barWidth)) << c.resolution;
        // The page's left edge is x 0, so the greyscale bar ends one inner gap to the left of it,
        // while the colour bar starts one gap past the right edge at 1000.
        EXPECT_EQ(m.greyscaleBar.right, -c.inner);
        EXPECT_EQ(m.colourBar.left, 1000 + c.inner);
        EXPECT_EQ(m.colourBar.Height(), 8 * c.barWidth);
        // At 1440 the bar is 11 x 162 = 1782 high and runs from 109 to 1891, which adds up to
        // 2000. At 72000 it is taller than the page and its top is negative, yet the sum holds.
        EXPECT_EQ(m.greyscaleBar.top + m.greyscaleBar.bottom, 2000) << "centred beside the page";
    }
    // The first argument is a length in 1440ths of an inch: 90 x 720 / 1440 = 45, and 90 x 16 /
    // 1440 = 1.
    EXPECT_EQ(MarkLength(90, 720), 45);
    EXPECT_EQ(MarkLength(90, 16), 1) << "a half goes away from zero";
}

TEST(PrepressMarks, PublishedPagesGrowOnlyOnTheSidesTheMarksNeed)
{
    struct Case {
        PrepressMarkOptions options;
        CRect margins;
    };
    // A quarter of an inch at 72000 units an inch, the outer edge of the band in the first test.
    constexpr int s = 18000;
    // The flags stand in the order text, crop marks, targets, greyscale bar, colour bar. Crop
    // marks and targets need all four sides, the text only the top, the greyscale bar the left and
    // the colour bar the right.
    const Case cases[] = {
        {{}, CRect(0, 0, 0, 0)},
        {{false, true}, CRect(s, s, s, s)},
        {{false, false, true}, CRect(s, s, s, s)},
        {{true}, CRect(0, s, 0, 0)},
        {{false, false, false, true}, CRect(s, 0, 0, 0)},
        {{false, false, false, false, true}, CRect(0, 0, s, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(GetMarkMargins(c.options), c.margins);
}

// A page of 2 × 2 inches at 1440 an inch drawn at 0.1 pixel a unit, 60 pixels from the corner.
struct MarkedPage {
    static constexpr int kOrigin = 60;
    // 288 pixels of page and 60 on each side make 408. The 60 pixels are 600 page units, so the
    // band of 360 fits inside the image.
    QImage image{2880 / 10 + 2 * kOrigin, 2880 / 10 + 2 * kOrigin, QImage::Format_RGB32};
    MarkPageSource source{CSize(2880, 2880), 1440, "sunset.png"};

    void Draw(const PrepressMarkOptions& options, const CDrawModeSepCMYK* plate = nullptr)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        CRenderContext rc(painter, CRenderContext::Printer);
        // Scaling comes first and the shift second, so the shift is in pixels: page point (0, 0)
        // lands on pixel (60, 60) and (2880, 2880) on (348, 348).
        O2DLtGeneral toImage = O2DLtScale(0.1);
        toImage += O2DLtTranslate(kOrigin, kOrigin);
        rc.SetViewTransform(toImage);
        // A null plate draws the composite. The mode has to be pushed before the marks are drawn
        // for it to act on them.
        if (plate) rc.PushDrawMode(*plate);
        DrawPageMarks(rc, source, options);
    }
    QColor At(int x, int y) const { return image.pixelColor(kOrigin + x / 10, kOrigin + y / 10); }
    // Dark pixels in a rectangle of page units.
    int DarkIn(const CRect& rect) const
    {
        int count = 0;
        // Steps of 10 units are steps of one pixel at this scale, so each pixel is sampled about
        // once.
        for (int y = rect.top; y < rect.bottom; y += 10)
            for (int x = rect.left; x < rect.right; x += 10) count += At(x, y).lightness() < 128;
        return count;
    }
};

TEST(PrepressMarks, EachMarkIsDrawnWhereItBelongsAndOnlyWhenChosen)
{
    MarkedPage page;
    const PageMarkGeometry m(page.source);
    page.Draw({});
    EXPECT_EQ(page.DarkIn(m.outerRect), 0) << "no mark chosen";

    page.Draw({false, true});
    // A rectangle from -5 to 5 is sampled in the single column at -5, which the division truncates
    // to the pixel of the page's edge.
    EXPECT_GT(page.DarkIn(CRect(-5, -m.outer, 5, -m.inner)), 0) << "the left edge's mark above the page";
    EXPECT_EQ(page.DarkIn(CRect(-5, -m.inner + 20, 5, 0)), 0) << "a gap of 1/16 inch at the corner";
    EXPECT_GT(page.DarkIn(CRect(2880 + m.inner, 2870, 2880 + m.outer, 2890)), 0) << "the bottom edge's mark on the right";
    EXPECT_EQ(page.DarkIn(CRect(0, 0, 2880, 2880)), 0) << "nothing on the page";

    page.Draw({false, false, true});
    // The band is two half sizes wide, so a centre one half size in from the outer edge lies in
    // its middle.
    const int g = m.targetHalfSize;
    EXPECT_EQ(page.At(m.outerRect.left + g, m.innerRect.top + 3 * g), QColor(Qt::black)) << "the disc of the left upper target";
    EXPECT_EQ(page.At(m.innerRect.left + 3 * g, m.innerRect.bottom + g), QColor(Qt::black)) << "bottom left";
    // This point is 67 across and 87 down from the centre, about 110 units away and so within the
    // half size of 135.
    EXPECT_EQ(page.At(m.outerRect.left + g + g / 2, m.innerRect.top + 3 * g + g / 2 + 20), QColor(Qt::white))
        << "between the circle and the disc";

    page.Draw({false, false, false, true, true});
    const CRect grey = m.greyscaleBar, colour = m.colourBar;
    // Samples are taken at patch centres, clear of the borders between patches.
    const int w = m.barWidth, mid = grey.left + w / 2;
    EXPECT_EQ(page.At(mid, grey.top + w / 2), QColor(Qt::white)) << "tint 0 first";
    EXPECT_EQ(page.At(mid, grey.top + 10 * w + w / 2), QColor(Qt::black)) << "tint 100 last";
    EXPECT_NEAR(page.At(mid, grey.top + 5 * w + w / 2).lightness(), 128, 3) << "tint 50 between";
    const int cx = colour.left + w / 2;
    // The patches run C, CM, M, MY, Y, CY, CMY, K, so mixed inks show as blue, red and green, and
    // the last two both look black.
    const QColor expected[8] = {QColor(0, 255, 255), QColor(0, 0, 255),   QColor(255, 0, 255), QColor(255, 0, 0),
                                QColor(255, 255, 0), QColor(0, 255, 0),   QColor(0, 0, 0),     QColor(0, 0, 0)};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(page.At(cx, colour.top + i * w + w / 2), expected[i]) << "patch " << i;
}

TEST(PrepressMarks, APlatePrintsItsInkAndTheRegistrationColourAndNamesItselfBelowThePage)
{
    MarkedPage page;
    const PageMarkGeometry m(page.source);
    const CDrawModeSepCMYK magenta(CDrawModeSepCMYK::Magenta, 45, 85);
    page.Draw({true, false, false, true, true}, &magenta);
    const int w = m.barWidth, cx = m.colourBar.left + w / 2;
    // Only patches containing magenta print on this plate, and they print black. The K patch stays
    // white although it looks the same as CMY in a composite.
    const bool inked[8] = {false, true, true, true, false, false, true, false}; // C, CM, M, MY, Y, CY, CMY, K
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(page.At(cx, m.colourBar.top + i * w + w / 2), inked[i] ? QColor(Qt::black) : QColor(Qt::white)) << i;
    EXPECT_EQ(page.At(m.greyscaleBar.left + w / 2, m.greyscaleBar.bottom - w / 2), QColor(Qt::black))
        << "registration prints on every plate";
    EXPECT_GT(page.DarkIn(CRect(0, 2880 + m.inner, 2880, 2880 + m.outer)), 0) << "the plate's name and screen";
    EXPECT_GT(page.DarkIn(CRect(0, -m.outer, 2880, -m.inner)), 0) << "the title and date";

    page.Draw({true});
    EXPECT_EQ(page.DarkIn(CRect(0, 2880 + m.inner, 2880, 2880 + m.outer)), 0) << "a composite names no plate";
    // The text starts after the targets' room, after the crop marks' gap, or at the page's edge.
    struct Start {
        PrepressMarkOptions options;
        int x;
    };
    // With targets the text starts at 2 x (360 - 90) = 540, with crop marks alone at 90, otherwise
    // at 0.
    for (const Start s : {Start{{true, false, true}, 2 * (m.outer - m.inner)}, Start{{true, true}, m.inner}, Start{{true}, 0}}) {
        page.Draw(s.options);
        const CRect text(20, -m.outer + m.lineHeight, 2880, -m.inner); // right of the crop mark at 0
        // A value beyond the image's page width: if no text is found it stays and fails the upper
        // bound.
        int first = 100000;
        // With targets the scan begins at 3 x 135 + 90 + 20 = 515, past the target, so that its
        // ink is not taken for text.
        for (int y = text.top; y < text.bottom; y += 10)
            for (int x = std::max(text.left, s.options.registrationTargets ? 3 * m.targetHalfSize + m.inner + 20 : text.left);
                 x < text.right; x += 10)
                if (page.At(x, y).lightness() < 160) first = std::min(first, x);
        // One pixel of slack before the start and six after it, since a letter's first dark pixel
        // can lie a little inside its own box.
        EXPECT_GE(first, s.x - 10) << s.x;
        EXPECT_LE(first, s.x + 60) << s.x;
    }
}

} // namespace
