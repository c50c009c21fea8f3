#include "src/corvane/workspace/ColumnLayout.h"
#include "src/corvane/workspace/StackLayout.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// A stack window 200 wide and 300 high whose scroll bar takes 16 pixels, with a 30-pixel header.
StackLayoutInput Stack(std::vector<StackHostSize> hosts)
{
    StackLayoutInput in;
    in.client = CRect(0, 0, 200, 300);
    in.hostAreaWidth = 184;
    in.windowWidth = 200;
    in.pluginHeader = 30;
    in.hosts = std::move(hosts);
    return in;
}

} // namespace

TEST(StackLayout, AnEmptyProfileGivesNoHostsAndNoScrollBar)
{
    const StackLayout out = LayoutStack(Stack({}));
    EXPECT_TRUE(out.hosts.empty());
    EXPECT_FALSE(out.scrollShown);
    // The header alone, in a column that takes the scroll bar's place.
    EXPECT_EQ(out.pluginHeader, CRect(2, 0, 198, 30));
    EXPECT_EQ(out.permanentColumn.Height(), 30 + 1 + 4);
}

TEST(StackLayout, HostsStackUnderTheHeaderOnePixelApart)
{
    const StackLayout out = LayoutStack(Stack({{50, false}, {70, false}}));
    ASSERT_EQ(out.hosts.size(), 2u);
    EXPECT_EQ(out.hosts[0], CRect(3, 33, 3 + 194, 83));
    EXPECT_EQ(out.hosts[1].top, 84);
    EXPECT_EQ(out.hosts[1].Height(), 70);
    EXPECT_EQ(out.permanentBand, CRect(2, 0, 198, 154));
    EXPECT_TRUE(out.borders[1]) << "plenty of room under the stack";
}

TEST(StackLayout, ATallStackScrollsOverTheExcessAndKeepsOrResetsItsPosition)
{
    // Needed: header 31 + hosts 3 x 121 + 4 = 398 in 300 pixels: 98 too many.
    const struct {
        bool scrollToEnd;
        bool preserve;
        int position;
        int expected;
    } cases[] = {
        {false, false, 40, 40},  // a position inside the range stays
        {false, false, 120, 0},  // beyond it: back to the top
        {false, true, 120, 97},  // unless the position is kept near the end
        {true, false, 10, 98},   // scrolled to the end
        {true, true, 10, 10},    // kept where it was, being inside
    };
    for (const auto& c : cases) {
        StackLayoutInput in = Stack({{120, false}, {120, false}, {120, false}});
        in.scrollToEnd = c.scrollToEnd;
        in.preserveScrollPos = c.preserve;
        in.scrollPos = c.position;
        const StackLayout out = LayoutStack(in);
        EXPECT_TRUE(out.scrollShown);
        EXPECT_EQ(out.scrollMax, 300 + 98);
        EXPECT_EQ(out.scrollPage, 300);
        EXPECT_EQ(out.scrollPos, c.expected) << c.position;
        EXPECT_EQ(out.hosts[0].top, 33 - c.expected);
        EXPECT_EQ(out.permanentColumn.top, 0) << "columns are kept unscrolled";
        EXPECT_EQ(out.pluginHeader.right, 182) << "the scroll bar keeps its place";
    }
    // Reversed stacks scroll to their top.
    StackLayoutInput in = Stack({{120, false}, {120, false}, {120, false}});
    in.reverse = true;
    in.scrollToEnd = true;
    const StackLayout reversed = LayoutStack(in);
    EXPECT_EQ(reversed.scrollPos, 0);
    EXPECT_LT(reversed.hosts[2].top, reversed.hosts[0].top) << "laid out last first";
}

TEST(StackLayout, TheLastHostLosesItsBorderWhenLessThanTwentyPixelsRemain)
{
    const struct {
        int height;
        bool border;
    } cases[] = {{250, true}, {280, false}}; // 300 - 251 = 49 left; 300 - 281 = 19 left
    for (const auto& c : cases) {
        const StackLayout out = LayoutStack(Stack({{c.height, false}}));
        EXPECT_EQ(out.borders[0], c.border) << c.height;
    }
}

TEST(StackLayout, TemporaryHostsGoUnderTheirOwnHeaderAtTheBottom)
{
    StackLayoutInput in = Stack({{40, false}, {50, true}});
    in.temporaryHeader = 20;
    const StackLayout out = LayoutStack(in);
    EXPECT_EQ(out.temporaryColumn.bottom, 300);
    EXPECT_EQ(out.temporaryHeader.top, out.temporaryColumn.top + 2);
    EXPECT_EQ(out.hosts[1].top, out.temporaryHeader.bottom + 1);
    EXPECT_FALSE(out.borders[1]) << "a temporary last host has no border";
    // A trial zone without hosts loses its header.
    in.hosts = {{40, false}};
    EXPECT_TRUE(LayoutStack(in).dropTemporaryHeader);
}

TEST(StackLayout, AToolModeHidesHostsAndHeaderAndPlacesTheToolUnderItsHeader)
{
    StackLayoutInput in = Stack({{120, false}, {120, false}, {120, false}});
    in.pluginHeader = -1; // the header is deleted while the tool shows
    in.toolShown = in.modeActive = true;
    in.toolHeader = 24;
    in.toolWrapper = 200;
    const StackLayout out = LayoutStack(in);
    EXPECT_FALSE(out.scrollShown);
    EXPECT_TRUE(out.permanentColumn.IsRectEmpty());
    for (const CRect& host : out.hosts) EXPECT_TRUE(host.IsRectEmpty());
    EXPECT_EQ(out.toolHeaderRect, CRect(2, 0, 198, 224));
    EXPECT_EQ(out.toolRect, CRect(3, 25, 197, 296));
    // Leaving the mode lays the hosts out again.
    in = Stack({{120, false}, {120, false}, {120, false}});
    EXPECT_FALSE(LayoutStack(in).hosts[0].IsRectEmpty());
}

TEST(StackDrop, APanelGoesBeforeTheFirstHostBelowTheDropOrBeforeTheTrialZoneOrLast)
{
    const std::vector<int> tops{10, 60, 110, 160};
    const std::vector<bool> none(4, false);
    const struct {
        int dragged;
        int y;
        std::vector<bool> temporary;
        std::vector<int> order;
    } cases[] = {
        {0, 500, none, {1, 2, 3, 0}},                     // below the last host: last
        {3, 30, none, {0, 3, 1, 2}},                      // between the first two
        {1, 50, none, {0, 1, 2, 3}},                      // where it was: nothing moves
        {0, 500, {false, false, true, true}, {1, 0, 2, 3}}, // before the trial zone
    };
    for (const auto& c : cases) EXPECT_EQ(DropOrder(tops, c.temporary, c.dragged, c.y), c.order) << c.dragged << " at " << c.y;
}

TEST(ColumnLayout, TheGripperSplitsTheFreeColumnAndIsClampedToIt)
{
    // A 300-pixel column under a 60-pixel histogram and over a 40-pixel add-or-replace bar.
    ColumnInput in;
    in.column = CRect(500, 0, 700, 300);
    in.histogram = 60;
    in.addReplace = 40;
    in.palette = true;
    const struct {
        int position;
        int palette;
        int kept;
    } cases[] = {{-1, 100 - 8, -1}, {50, 50, 50}, {400, 200 - 8, 200 - 8}};
    for (const auto& c : cases) {
        in.gripperPos = c.position;
        const ColumnLayout out = LayoutColumn(in);
        EXPECT_EQ(out.histogram, CRect(500, 0, 700, 60));
        EXPECT_EQ(out.addReplace, CRect(500, 260, 700, 300));
        EXPECT_EQ(out.palette, CRect(500, 60, 700, 60 + c.palette)) << c.position;
        EXPECT_EQ(out.gripper.top, 60 + c.palette);
        EXPECT_EQ(out.stack, CRect(501, 60 + c.palette + 9, 501 + 197, 260 - 1)) << "a one-pixel frame round the stack";
        EXPECT_EQ(out.gripperPos, c.kept);
    }
    in.palette = false;
    EXPECT_EQ(LayoutColumn(in).stack, CRect(500, 60, 700, 260));
}

TEST(ColumnLayout, LargeFontsWidenTheColumnByItsScaledWidth)
{
    EXPECT_EQ(ColumnWidening(200, 144), 100);
    EXPECT_EQ(ColumnWidening(200, 96), 0);
    EXPECT_EQ(ColumnWidening(201, 120), 50); // 251.25 truncated
}
