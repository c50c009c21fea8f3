/*
 * Checks how the origin tool turns pixels into fractions of the picture, lays out its cross and
 * attaches to a filter's parameters. The first two are static calculations that need no tool
 * object. The last test follows one tool through a refused binding, an accepted one and the
 * unbinding, after which writes are ignored and reads give no value.
 */
#include "src/filters/tools/OriginMt.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "src/filters/tools/FilterToolPanel.h"

#include <gtest/gtest.h>

namespace {
struct CountingPanel : IFilterToolPanel {
    int previews = 0;
    void RequestPreview() override { ++previews; }
};
} // namespace

TEST(OriginMt, PixelsClampIntoThePictureAndNeverReachOne)
{
    struct Case {
        CPoint pixel;
        double x, y;
    };
    // A pixel is clamped to 0 up to size - 1 and then divided by the size: 250 becomes 199 / 200 =
    // 0.995, and 120 becomes 99 / 100 = 0.99.
    const Case cases[] = {{{-5, 7}, 0, 0.07}, {{250, 120}, 0.995, 0.99}, {{100, 50}, 0.5, 0.5}, {{199, 0}, 0.995, 0}};
    for (const auto& c : cases) {
        const auto [x, y] = COriginMt::OriginOfPixel(c.pixel, CSize(200, 100));
        EXPECT_DOUBLE_EQ(x, c.x) << c.pixel.x;
        EXPECT_DOUBLE_EQ(y, c.y) << c.pixel.y;
    }
}

TEST(OriginMt, TheCrossReachesTenViewPixelsAtAnyZoom)
{
    for (const double zoom : {0.5, 1.0, 4.0}) {
        const O2DLtGeneral docToView(zoom, 0, 0, zoom, 3, 7);
        const auto cross = COriginMt::CrossSegments(0.25, 0.5, CSize(200, 100), docToView);
        // Both fractions name document pixel 50. At zoom 0.5 it lands on (28, 32), and it is whole
        // at the other zooms too, so the cast to LONG drops nothing.
        const CPoint centre(LONG(50 * zoom + 3), LONG(50 * zoom + 7));
        EXPECT_EQ(cross[0].first, CPoint(centre.x - 10, centre.y)) << zoom;
        EXPECT_EQ(cross[0].second, CPoint(centre.x + 10, centre.y)) << zoom;
        EXPECT_EQ(cross[1].first, CPoint(centre.x, centre.y - 10)) << zoom;
        EXPECT_EQ(cross[1].second, CPoint(centre.x, centre.y + 10)) << zoom;
    }
}

TEST(OriginMt, BindsOnlyItsKindAndAnUnboundToolChangesNothing)
{
    COriginMt tool(12936, FilterType::RadialBlur);
    CountingPanel panel;
    CRippleParams ripple;
    tool.Bind(&panel, &ripple);
    EXPECT_FALSE(tool.IsBound());

    CRadialBlurParams blur;
    blur.m_originX = 0.1;
    tool.Bind(&panel, &blur);
    ASSERT_TRUE(tool.IsBound());
    tool.SetOrigin(0.3, 0.4);
    EXPECT_EQ(blur.m_originX, 0.3);
    EXPECT_EQ(tool.GetOrigin()->second, 0.4);

    tool.Unbind();
    tool.SetOrigin(0.9, 0.9);
    EXPECT_EQ(blur.m_originX, 0.3);
    EXPECT_FALSE(tool.GetOrigin());
}
