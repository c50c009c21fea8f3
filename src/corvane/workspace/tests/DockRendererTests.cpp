// The workspace's dock renderer: the gripper's place in a splitter bar, the bar and button
// colours of the command-bar kit, and which way a button's arrow points for each side and
// state, drawn grey under the mouse.
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/workspace/DockRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace OndixCorvane {
namespace {

// The rows (or columns) of the picture that hold pixels of the colour, and how many in each.
std::vector<int> Counts(const QImage& picture, QRgb colour, bool rows)
{
    // Every line has an entry, zero when the colour is absent, so an index into the result is also
    // the row or column number.
    std::vector<int> counts(size_t(rows ? picture.height() : picture.width()), 0);
    // Only the low 24 bits are compared, so the alpha of the pixel and of the wanted colour plays
    // no part.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++counts[size_t(rows ? y : x)];
    return counts;
}

QImage Button(DockRenderer& renderer, CSize size, int side, bool state, bool hot)
{
    QImage picture(size.cx, size.cy, QImage::Format_ARGB32);
    // On a white ground, black or grey pixels can only come from the button's drawing.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.DrawSplitterButton(painter, CRect(0, 0, size.cx, size.cy), side, state, hot);
    return picture;
}

} // namespace

// A bar 40 pixels thick leaves 40 - 26 = 14, or 7 on each side: from x = 100 the gripper runs from
// 107 to 133, and from y = 10 it runs from 17 to 43. Bars that start away from zero show that the
// bar's own offset is added. Along its length the gripper fills the bar.
TEST(DockRenderer, TheGripperIsAsThickAsTheBarUpTo26PixelsAndCentredInIt)
{
    struct Case {
        const char* name;
        CRect bar;
        bool vertical;
        CRect gripper;
    };
    for (const Case& c : {Case{"thin vertical bar: all of it", CRect(0, 0, 6, 300), true, CRect(0, 0, 6, 300)},
                          Case{"thick vertical bar away from the origin", CRect(100, 20, 140, 220), true, CRect(107, 20, 133, 220)},
                          Case{"thin horizontal bar", CRect(10, 50, 410, 56), false, CRect(10, 50, 410, 56)},
                          Case{"thick horizontal bar", CRect(0, 10, 200, 50), false, CRect(0, 17, 200, 43)}})
        EXPECT_EQ(DockRenderer::SplitterGripperRect(c.bar, c.vertical), c.gripper) << c.name;
}

TEST(DockRenderer, ColoursComeFromTheCommandBarKit)
{
    DockRenderer renderer(nullptr);
    ASSERT_TRUE(OUIXTPMetrics::LoadXTPLibrary());
    for (const auto& [id, colour] : {std::pair{1000, renderer.GetBarColour()}, std::pair{1004, renderer.GetGradientStart()},
                                     std::pair{1005, renderer.GetGradientEnd()}}) {
        // Starts as the button face colour, which is therefore the expected value if GetXTPColour
        // leaves it alone.
        COLORREF kit = GetSysColor(COLOR_BTNFACE);
        OUIXTPMetrics::GetXTPColour(id, kit);
        EXPECT_EQ(colour, kit) << id;
    }
    QImage bar(40, 200, QImage::Format_ARGB32);
    bar.fill(Qt::white);
    QPainter painter(&bar);
    renderer.DrawSplitter(painter, CRect(0, 0, 40, 200), true);
    painter.end();
    // In a bar 40 wide the gripper covers x from 7 to 33, so x = 1 shows the ground beside it.
    // COLORREF keeps red in its low byte and QRgb in its high one, hence the conversion before
    // comparing.
    EXPECT_EQ(bar.pixel(1, 100) & 0xFFFFFF, QColorFromRef(renderer.GetBarColour()).rgb() & 0xFFFFFF) << "the bar's ground";
}

// The state turns the arrow round, and opposite sides answer the same state in opposite ways: 4100
// points down when it is false, 4098 when it is true.
TEST(DockRenderer, AButtonsArrowPointsWhereItsFieldGoes)
{
    DockRenderer renderer(nullptr);
    const QRgb black = 0xFF000000;
    struct Case {
        int side;
        bool state;
        const char* points; // down, up, left, right
    };
    for (const Case& c : {Case{4100, false, "down"}, Case{4100, true, "up"}, Case{4098, true, "down"}, Case{4098, false, "up"},
                          Case{4099, true, "left"}, Case{4099, false, "right"}, Case{4097, false, "left"}, Case{4097, true, "right"}}) {
        // Sides 4098 and 4100 have wide buttons whose arrows point up or down, so their rows are
        // counted; the other two have tall buttons and their columns are counted.
        const bool horizontal = c.side == 4098 || c.side == 4100;
        const QImage picture = Button(renderer, horizontal ? CSize(40, 8) : CSize(8, 40), c.side, c.state, false);
        // The arrow's widest line is its base: first for an arrow pointing down or right.
        const std::vector<int> lines = Counts(picture, black, horizontal);
        std::vector<int> used;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i]) used.push_back(int(i));
        // Also stops the test before front() and back() are called on an empty list.
        ASSERT_EQ(used.size(), 4u) << c.side << c.state;
        // An arrow pointing down has rows of 8, 6, 4 and 2 pixels, so its first line is wider than
        // its last; pointing up reverses them. Right and left work the same way over columns.
        const bool baseFirst = lines[size_t(used.front())] > lines[size_t(used.back())];
        const std::string expected = c.points;
        EXPECT_EQ(baseFirst, expected == "down" || expected == "right") << c.side << " " << c.state << " points " << expected;
    }
    const QImage hot = Button(renderer, CSize(40, 8), 4100, false, true);
    // One zero for each of the picture's 8 rows; the vector's length is compared as well.
    EXPECT_TRUE(Counts(hot, black, true) == std::vector<int>(8, 0)) << "no black arrow under the mouse";
    int grey = 0;
    for (int n : Counts(hot, 0xFF555555, true)) grey += n;
    // The arrow's four rows add up to 20 pixels, so the grey arrow has the full size of the black
    // one.
    EXPECT_EQ(grey, 8 + 6 + 4 + 2) << "the arrow in grey";
}

} // namespace OndixCorvane
