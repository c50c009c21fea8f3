/*
 * Runs the drawing helpers on an in-memory bitmap and checks the result by counting or reading
 * pixels. Each test starts from a fresh grey canvas with a red brush selected, so red pixels are
 * those a pattern copy has filled. Exclusive-or tests set the mix mode on the DC first and compare
 * against the untouched picture.
 */
#include "src/view/draw/DrawHelpers.h"

#include "platform/ui/view/DC.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A memory DC over an 800 x 600 bitmap of a mid grey.
struct Canvas {
    CBitmap bitmap;
    CDC dc;
    CBrush red{RGB(255, 0, 0)};
    Canvas()
    {
        bitmap.CreateBitmap(800, 600);
        bitmap.GetImage().fill(qRgb(90, 90, 90));
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.SelectObject(&red);
    }
    int Count(QRgb colour) const
    {
        // The alpha byte is masked off on both sides, so only the colour decides.
        int n = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) n += (bitmap.GetImage().pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
};

} // namespace

TEST(DrawHelpers, AHugeRectangleIsCutToTheClipBox)
{
    Canvas canvas;
    // Both corners lie beyond the limits, so the fill is cut to the 800 x 600 bitmap and covers
    // all of it.
    PatBltRect(&canvas.dc, CRect(-20000, -20000, 20000, 20000));
    EXPECT_EQ(canvas.Count(qRgb(255, 0, 0)), 800 * 600);

    // A window DC painting nothing fills nothing.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The empty paint rectangle leaves no overlap with the clip box, so the fill returns early and
    // the image stays white.
    CDC empty(&painter, CRect());
    PatBltRect(&empty, CRect(-20000, -20000, 20000, 20000));
    painter.end();
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DrawHelpers, ExclusiveOrFeedbackDrawnTwiceDisappears)
{
    Canvas canvas;
    // One odd pixel inside the rectangle shows that each pixel gets its own value back, not just a
    // uniform grey.
    canvas.bitmap.GetImage().setPixel(12, 12, qRgb(1, 2, 3));
    const QImage before = canvas.bitmap.GetImage().copy();
    canvas.dc.SetROP2(R2_XORPEN);
    PatBltRect(&canvas.dc, CRect(10, 10, 50, 40));
    // The red brush inverts only the red channel: 90 ^ 255 = 165, while green and blue stay 90.
    EXPECT_EQ(canvas.bitmap.GetImage().pixel(20, 20) & 0xFFFFFF, qRgb(90 ^ 255, 90, 90) & 0xFFFFFFu);
    PatBltRect(&canvas.dc, CRect(10, 10, 50, 40));
    DCDrawLine(&canvas.dc, 0, 100, 300, 180);
    // The point overload has to hit the same pixels as the coordinate one, or the first line would
    // not be erased.
    DCDrawLine(&canvas.dc, CPoint(0, 100), CPoint(300, 180));
    EXPECT_EQ(canvas.bitmap.GetImage(), before);
}

TEST(DrawHelpers, HandlesLeaveTheirCornersOut)
{
    Canvas canvas;
    PatBltRectNoCorners(&canvas.dc, CRect(10, 10, 14, 14));
    EXPECT_EQ(canvas.Count(qRgb(255, 0, 0)), 16 - 4);
    EXPECT_NE(canvas.bitmap.GetImage().pixel(10, 10) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFFu);
    EXPECT_EQ(canvas.bitmap.GetImage().pixel(11, 10) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFFu);

    // One pixel high: the middle band is empty and the row is drawn twice, without its ends.
    Canvas thin;
    thin.dc.SetROP2(R2_XORPEN);
    // The middle band runs from row 11 to row 10, a height of -1. The top and bottom bands both
    // cover x 11 to 18 of row 10 and cancel out.
    PatBltRectNoCorners(&thin.dc, CRect(10, 10, 20, 11));
    EXPECT_EQ(thin.Count(qRgb(90, 90, 90)), 800 * 600) << "drawn twice in exclusive-or: unchanged";
}

TEST(DrawHelpers, BitmapsAreBlittedThroughTheRasterOperation)
{
    Canvas canvas;
    CBitmap source;
    ASSERT_TRUE(source.CreateBitmap(4, 4));
    source.GetImage().fill(qRgb(0, 200, 0));
    // The 2 x 3 part starting at (1, 1) lies inside the 4 x 4 source, so six pixels arrive.
    ASSERT_TRUE(BlitBitmap(&canvas.dc, &source, 100, 100, 2, 3, 1, 1, SRCCOPY));
    EXPECT_EQ(canvas.Count(qRgb(0, 200, 0)), 6);
    // Inverting with the same colour already there gives zero in every channel, so the six pixels
    // turn black.
    ASSERT_TRUE(BlitBitmap(&canvas.dc, &source, 100, 100, 2, 3, 1, 1, SRCINVERT));
    EXPECT_EQ(canvas.Count(qRgb(0, 0, 0)), 6);
    EXPECT_FALSE(BlitBitmap(&canvas.dc, &source, 0, 0, 1, 1, 0, 0, 0x12345678)) << "an unknown operation";
}
