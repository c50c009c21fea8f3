// The colour pickup's preview window: its readout and its face.
#include "src/tools/pickup/DropperToolWnd.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(DropperToolWnd, ReadoutGivesTheBytesAndTheOpacityRoundedHalvesUp)
{
    struct Case {
        DWORD colour;
        const char* text;
    };
    // Red is the lowest byte, so 0x336699 reads 153, 102, 51. Alpha 0x80 is 50.2 percent and gives
    // 50; alpha 2 is 0.78 percent and gives 1.
    for (const Case c : {Case{0x800000FF, "R:255 G:0 B:0 O:50"}, Case{0xFF336699, "R:153 G:102 B:51 O:100"},
                         Case{0x00000000, "R:0 G:0 B:0 O:0"}, Case{0x02FFFFFF, "R:255 G:255 B:255 O:1"}}) {
        EXPECT_EQ(DropperToolWnd::Readout(c.colour), c.text) << std::hex << c.colour;
    }
}

TEST(DropperToolWnd, TheFaceIsTheColourWithAFrameAndAWhiteLabelBand)
{
    QImage face(DropperToolWnd::kSide, DropperToolWnd::kSide, QImage::Format_RGB32);
    DropperToolWnd::Render(face, 0x800000FF);
    EXPECT_EQ(face.pixel(50, 50), qRgb(255, 0, 0)) << "the alpha is ignored";
    EXPECT_EQ(face.pixel(0, 50), qRgb(0, 0, 0)) << "black frame";
    // Column 119 is the last one, so this fails if the outline is drawn one pixel too wide.
    EXPECT_EQ(face.pixel(119, 10), qRgb(0, 0, 0));
    EXPECT_EQ(face.pixel(2, 110), qRgb(255, 255, 255)) << "label band";
    int dark = 0;
    // Looks only inside the band's frame, rows 101 to 118, so that the black outline is not
    // counted as text. The low threshold avoids depending on the exact shapes of the font.
    for (int x = 1; x < 119; ++x)
        for (int y = 101; y < 119; ++y) dark += qGray(face.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20) << "the values are written in the band";
}

TEST(DropperToolWnd, ShowsBesideThePointerWithoutTakingTheFocus)
{
    DropperToolWnd window(nullptr);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    window.ShowColourAt(0xFF00FF00, QPoint(200, 100));
    EXPECT_TRUE(window.isVisible());
    // The pointer position plus the offset of 16 both ways: 200 + 16 and 100 + 16.
    EXPECT_EQ(window.pos(), QPoint(216, 116));
    EXPECT_EQ(window.GetColour(), 0xFF00FF00u);
}
