// The gradient strip's pixels: sampling, checkerboard, reversal and transparency.
#include "platform/kernel/Gradient.h"
#include "src/view/gradients/GradientStrip.h"

#include <gtest/gtest.h>

namespace {

// Both greys have equal channels, so a checker pixel reads the same whichever way red and blue are
// ordered.
constexpr COLORREF kLight = 0xFFFFFF, kDark = 0x808080;

QRgb Checker(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Checks single pixels of a strip 10 wide, where column x samples (x + 0.5) / 10, against values
// blended independently by the lambda below.
TEST(GradientStrip, ColumnsSampleTheirCentresOverTheCheckerboard)
{
    // Red opaque to blue transparent across 10 columns.
    const Kernel::CGradientSolid gradient(0xFF0000FF, 0x00FF0000);
    // The strip does not start at 0, 0, so mixing up strip and image coordinates would shift the
    // samples or the squares.
    const CRect strip(10, 20, 20, 30);
    struct Case {
        const char* what;
        GradientStripStyle style;
        const Kernel::CGradient* gradient;
        int x, y;
        QRgb expected;
    };
    const GradientStripStyle plain{false, true, kLight, kDark};
    const GradientStripStyle reversed{true, true, kLight, kDark};
    const GradientStripStyle opaque{false, false, kLight, kDark};
    // Each channel blended as (c * a + checker * (255 - a)) / 255, rounded.
    const auto over = [](DWORD quad, COLORREF checker, bool transparency) {
        const int a = transparency ? int(quad >> 24) : 255;
        // Multiplying by 257 and shifting right by 16 stands in for dividing by 255: 255 * 255
        // gives 255.
        const auto mix = [a](int c, int k) { return ((c * a + k * (255 - a)) * 257 + 256) >> 16; };
        return qRgb(mix(quad & 0xFF, GetRValue(checker)), mix((quad >> 8) & 0xFF, GetGValue(checker)),
                    mix((quad >> 16) & 0xFF, GetBValue(checker)));
    };
    const DWORD left = gradient.GetQuadValueDword(0.05), right = gradient.GetQuadValueDword(0.95);
    // At t = 0.05 alpha and red are 255 * 0.95, rounded to 242 (F2), and blue is 255 * 0.05,
    // rounded to 13 (0D).
    ASSERT_EQ(left, 0xF20D00F2u) << "column 0 samples t = 0.5 / 10";
    for (const Case& c : {
             Case{"first column", plain, &gradient, 0, 0, over(left, kLight, true)},
             Case{"first column, dark square", plain, &gradient, 0, 4, over(left, kDark, true)},
             Case{"transparent end shows the checker", plain, &gradient, 9, 0, over(right, kLight, true)},
             Case{"without transparency the end is opaque", opaque, &gradient, 9, 0, qRgb(13, 0, 242)},
             Case{"reversed: the left end at the right", reversed, &gradient, 9, 0, over(left, kLight, true)},
             Case{"no gradient: checker, light square", plain, nullptr, 3, 3, Checker(kLight)},
             Case{"no gradient: dark square to its right", plain, nullptr, 4, 3, Checker(kDark)},
             Case{"no gradient: dark square below", plain, nullptr, 3, 4, Checker(kDark)},
             Case{"no gradient: light square diagonally", plain, nullptr, 4, 4, Checker(kLight)},
         }) {
        // The whole strip is also the update area, so image pixel 0, 0 is the strip's top-left
        // corner. Column 9 lies in square 2, which is light on the first row.
        const QImage image = RenderGradientStrip(strip, strip, c.gradient, c.style);
        EXPECT_EQ(image.pixel(c.x, c.y), c.expected) << c.what;
    }
}

TEST(GradientStrip, OnlyTheUpdatedPartIsRenderedAndRowsFollowTheirPhase)
{
    // Alpha is 0x80 at both ends, so the checker shows through everywhere and a phase error
    // changes pixels.
    const Kernel::CGradientSolid gradient(0x800000FF, 0x80FF0000);
    const CRect strip(0, 0, 40, 12);
    const GradientStripStyle style{false, true, kLight, kDark};
    const QImage whole = RenderGradientStrip(strip, strip, &gradient, style);
    // The update reaches past the right edge and is cut to 13..40 by 3..11, which is 27 by 8.
    // Neither 13 nor 3 is a multiple of 4, so the part starts inside a square in both directions.
    const QImage part = RenderGradientStrip(strip, CRect(13, 3, 50, 11), &gradient, style);
    ASSERT_EQ(part.size(), QSize(27, 8));
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) ASSERT_EQ(part.pixel(x, y), whole.pixel(x + 13, y + 3)) << x << "," << y;
    // Right edges are exclusive: an update starting at column 40 only touches the strip and leaves
    // nothing to render.
    EXPECT_TRUE(RenderGradientStrip(strip, CRect(40, 0, 50, 12), &gradient, style).isNull());
}

} // namespace
