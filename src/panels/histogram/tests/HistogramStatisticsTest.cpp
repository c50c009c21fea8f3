// The statistics panel's read-outs and the counting step, without widgets.
#include "src/panels/histogram/HistogramSource.h"
#include "src/panels/histogram/HistogramStatistics.h"

#include <gtest/gtest.h>

namespace {

using Bins = CHistogramStatistics::Bins;

// Levels not listed stay at 0, and a level listed twice keeps its last count.
Bins BinsOf(std::initializer_list<std::pair<int, unsigned>> counts)
{
    Bins bins{};
    for (const auto& [level, count] : counts) bins[level] = count;
    return bins;
}

} // namespace

// Takes 10 once and 20 twice: the mean is 50 / 3 = 16.67, the variance (44.44 + 2 * 11.11) / 3 =
// 22.22 and its root 4.71. The median is the level where the running count reaches half the total,
// rounded up: the second of three samples is 20, the first of two is the lower one. Empty bins
// leave each text empty, the percentage included.
TEST(HistogramStatistics, TheWholeIsReadAroundTheTrueMeanAndTheRoundedUpMedian)
{
    struct Case {
        Bins bins;
        int channel;
        CHistogramStatistics::Texts whole;
    };
    const Case cases[] = {
        {BinsOf({{7, 1}}), CHistogramStatistics::kRed, {"7.00", "7", "0.00", "1", "", "", "100"}},
        // Mean 127.5: the deviation is taken around it, not around 127.
        {BinsOf({{0, 1}, {255, 1}}), CHistogramStatistics::kRed, {"127.50", "0", "127.50", "2", "", "", "100"}},
        {BinsOf({{10, 1}, {20, 2}}), CHistogramStatistics::kGreen, {"16.67", "20", "4.71", "3", "", "", "100"}},
        // Three samples of each pixel: RGB and all colours count pixels once.
        {BinsOf({{0, 3}, {100, 3}}), CHistogramStatistics::kRGB, {"50.00", "0", "50.00", "2", "", "", "100"}},
        {BinsOf({{0, 3}, {100, 3}}), CHistogramStatistics::kAllColours, {"50.00", "0", "50.00", "2", "", "", "100"}},
        {BinsOf({{0, 3}, {100, 3}}), CHistogramStatistics::kLuminance, {"50.00", "0", "50.00", "6", "", "", "100"}},
        {Bins{}, CHistogramStatistics::kRed, {}},
    };
    for (const Case& c : cases) {
        CHistogramStatistics statistics;
        statistics.Update(c.bins, c.channel);
        EXPECT_EQ(statistics.GetTexts(), c.whole) << c.whole.mean << " " << c.whole.pixels;
    }
}

// One object goes through the cases in order, so a refused row expects the texts of the row before
// it. A range includes both ends: 10 to 20 is 11 levels of 100, and 1100 of 25600 is 4.30 percent.
TEST(HistogramStatistics, LevelsAndRangesReadTheirCountsAndLevelsOutsideTheBinsChangeNothing)
{
    CHistogramStatistics statistics;
    Bins bins{};
    for (int level = 0; level < 256; ++level) bins[level] = 100;
    statistics.Update(bins, CHistogramStatistics::kRed);
    struct Case {
        int first, last;
        std::string level, count, percent;
    };
    const Case cases[] = {
        {128, 128, "128", "100", "100"},
        {10, 20, "10...20", "1100", "4.30"},
        {-2, 5, "10...20", "1100", "4.30"}, // refused: the read-outs stay
        {5, 256, "10...20", "1100", "4.30"},
        {-3, -3, "10...20", "1100", "4.30"},
        {-1, -1, "", "", "100"},
    };
    for (const Case& c : cases) {
        statistics.ShowLevels(c.first, c.last);
        EXPECT_EQ(statistics.GetTexts().level, c.level) << c.first << " " << c.last;
        EXPECT_EQ(statistics.GetTexts().count, c.count) << c.first << " " << c.last;
        EXPECT_EQ(statistics.GetTexts().percent, c.percent) << c.first << " " << c.last;
    }
    // Asking for levels must leave the read-outs of the whole as they were.
    EXPECT_EQ(statistics.GetTexts().mean, "127.50");
}

TEST(HistogramStatistics, LargeSourcesAreCountedEveryStepthPixel)
{
    // The steps fit one plus the whole part of the root of pixels / 500000. 1000 by 500 gives a
    // root of exactly 1 and so 2, 999 by 500 stays just below and gives 1, and 4000 by 3000 gives
    // 4.9 and so 5.
    const std::pair<CSize, int> cases[] = {
        {{1000, 500}, 2}, {{999, 500}, 1}, {{1, 1}, 1}, {{4000, 3000}, 5}, {{707, 708}, 2}, {{2000, 2000}, 3},
    };
    for (const auto& [size, step] : cases) EXPECT_EQ(HistogramSamplingStep(size), step) << size.cx << "x" << size.cy;
}
