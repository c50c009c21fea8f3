/*
 * Steps a preview zoom by doublings to both ends of its scale and checks the labels and the limits
 * reported there.
 */
#include "src/filters/PreviewZoom.h"

#include <gtest/gtest.h>

TEST(PreviewZoom, ZoomInStopsAt16To1AndZoomOutAt1To16)
{
    CPreviewZoom zoom;
    EXPECT_EQ(zoom.GetLabel(), "1:1");
    // Four doublings reach 16:1; the fifth step must leave the zoom there.
    const char* in[] = {"2:1", "4:1", "8:1", "16:1", "16:1"};
    for (const char* label : in) {
        zoom.ZoomIn();
        EXPECT_EQ(zoom.GetLabel(), label);
    }
    EXPECT_FALSE(zoom.CanZoomIn());
    zoom.ZoomOut();
    EXPECT_TRUE(zoom.CanZoomIn());
    EXPECT_EQ(zoom.GetLabel(), "8:1");

    CPreviewZoom out;
    for (int i = 0; i < 3; ++i) out.ZoomOut();
    EXPECT_TRUE(out.CanZoomOut());
    EXPECT_EQ(out.GetLabel(), "1:8");
    out.ZoomOut();
    EXPECT_FALSE(out.CanZoomOut());
    EXPECT_EQ(out.GetLabel(), "1:16");
    EXPECT_EQ(out.GetZoomNumerator(), 6);
}
