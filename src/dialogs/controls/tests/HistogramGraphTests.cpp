// The histogram graph and scale bar: the display maximum, columns to bins, levels under the
// pointer (kept within the bins), a dragged range as the parent hears it, and the ramp.
#include "src/dialogs/controls/HistogramGraph.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(HistogramGraphTest, AFewSpikesDoNotSetTheFullHeight)
{
    std::vector<int> bins(11, 1);
    bins[0] = 1000;
    // One bin of 1000 and ten of 1 add up to 1010. The mean, 1010 / 11, is 91 in whole numbers,
    // and 364 is four times that. In the next case the largest bin, 7, is below such a limit and
    // is used itself.
    EXPECT_EQ(HistogramDisplayMaximum(bins), 364);
    EXPECT_EQ(HistogramDisplayMaximum(std::vector<int>{5, 6, 7}), 7);
    EXPECT_EQ(HistogramDisplayMaximum(std::vector<int>(4, 0)), 0);
}

TEST(HistogramGraphTest, ColumnsAndLevelsStayWithinTheBins)
{
    // The last columns are the ones where a rounded scale could run past bin 255.
    for (int x : {590, 598, 599}) EXPECT_LE(HistogramColumnBin(x, 600, 256), 255) << x;
    EXPECT_EQ(HistogramLevelAt(0, 256, 256), 0);
    EXPECT_EQ(HistogramLevelAt(255, 256, 256), 255);
    EXPECT_EQ(HistogramLevelAt(-40, 256, 256), 0) << "captured beyond the left edge";
    EXPECT_EQ(HistogramLevelAt(400, 256, 256), 255) << "captured beyond the right edge";
    // A graph one pixel wide has no span to divide by, so there is no level to give; the same goes
    // for no bins.
    EXPECT_EQ(HistogramLevelAt(0, 1, 256), std::nullopt) << "a collapsed graph maps no level";
    EXPECT_EQ(HistogramLevelAt(5, 100, 0), std::nullopt);
}

TEST(HistogramGraphTest, TheScaleBarAdvancesInFixedPointAndEndsShortOfWhite)
{
    // Each column adds 255 / 256, a little under 1, and the fraction is cut off. Column 1 gives 0,
    // column 2 gives 1 and column 255 gives 254.
    const std::vector<COLORREF> ramp = ScaleBarColours(RGB(0, 0, 0), RGB(255, 255, 255), 256);
    ASSERT_EQ(ramp.size(), 256u);
    EXPECT_EQ(GetRValue(ramp[0]), 0);
    EXPECT_EQ(GetRValue(ramp[1]), 0);
    EXPECT_EQ(GetRValue(ramp[2]), 1);
    EXPECT_EQ(GetRValue(ramp[255]), 254);
    EXPECT_TRUE(ScaleBarColours(0, 0xFFFFFF, 0).empty());
}

namespace {

// Records the ranges the graph sends to its parent and leaves all other messages unhandled.
class RangeListener : public QWidget, public CWnd {
public:
    RangeListener() : CWnd(this) {}
    std::vector<std::pair<int, int>> ranges;

protected:
    bool OnWndMsg(UINT message, WPARAM, LPARAM lParam, LRESULT* result) override
    {
        if (message != WM_HISTOGRAM_RANGE) return false;
        // The low word is the start of the range and the high word its end.
        ranges.emplace_back(LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)));
        *result = 0;
        return true;
    }
};

} // namespace

TEST(HistogramGraphTest, ADragLeftwardsReportsTheRangeInOrderAndReleaseCollapsesIt)
{
    RangeListener parent;
    OUIHistogramGraphWnd graph(&parent);
    // With 256 pixels for 256 bins, a pixel's x is also its level.
    graph.resize(256, 60);
    parent.show();
    graph.SetHistogram(std::vector<int>(256, 3), RGB(0, 0, 0));
    graph.m_rangeSelectionEnabled = true;
    QTest::mousePress(&graph, Qt::LeftButton, {}, QPoint(200, 30));
    QTest::mouseMove(&graph, QPoint(50, 30));
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, QPoint(50, 30));
    // Only the last two reports are compared, as the number sent before them is not fixed. The
    // drag from 200 to 50 arrives sorted, and the release leaves the range at the pointer's level.
    ASSERT_GE(parent.ranges.size(), 2u);
    EXPECT_EQ(parent.ranges[parent.ranges.size() - 2], std::make_pair(50, 200));
    EXPECT_EQ(parent.ranges.back(), std::make_pair(50, 50));

    // Empty bins give a maximum of 0, and drawing has to cope with it: even the bottom row stays
    // background.
    graph.SetHistogram(std::vector<int>(256, 0), RGB(0, 0, 0));
    EXPECT_EQ(graph.GetDisplayMaximum(), 0);
    const QImage shown = graph.Render();
    EXPECT_EQ(shown.pixel(100, 59), shown.pixel(0, 0)) << "only the background";
}
