// The border band: how far it reaches on each side of the selection, and where it always is.
#include "src/smartselect/BorderBand.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

constexpr float kUnmeasured = std::numeric_limits<float>::infinity();

// A map of the size covering every cell, all at the value, with row 0 holding x at x < 10.
DistanceMap RampMap(int width, int height, float elsewhere)
{
    DistanceMap map(Trimap(width, height), 0.0f);
    map.ForEachRun([&](int, const DistanceMap::Run& run, float* values) { std::fill_n(values, run.length, elsewhere); });
    for (int x = 0; x < 10; ++x) map.Set(x, 0, float(x));
    return map;
}

// The label-0 run of the band's row starting at x = 0: its end, 0 when there is none.
int BandEnd(const Trimap& band, int y)
{
    int x = 0;
    while (x < band.GetWidth() && band.GetLabel(x, y) == TrimapUnknown) ++x;
    return x;
}

} // namespace

// 100 by 100 maps: a fifth of the diagonal is 28.3 at extent 1. Row 0 measures x from the
// selection (outer table) or from the unselected pixels (inner table), nothing else is near.
TEST(BorderBand, ReachesTheExtentButNeverPastHalfTheLargestDistanceOnEitherSide)
{
    Trimap nothingSelected(100, 100);
    nothingSelected.ReplaceLabel(TrimapUnknown, TrimapBackground);
    struct Case {
        bool outer;
        float extent;
        int end;
    };
    const Case cases[] = {
        {true, 1.0f, 5},  // half the largest (9) outwards: 4.5
        {true, 0.1f, 3},  // the extent: 2.83
        {false, 1.0f, 5}, // half the largest inwards: 4.5
        {false, 0.5f, 4}, // a quarter of the extent: 3.54
    };
    for (const Case& c : cases) {
        const DistanceMap ramp = RampMap(100, 100, kUnmeasured), zero(Trimap(100, 100), 0.0f);
        Trimap band(nothingSelected);
        ComputeBorderBand(nothingSelected, c.outer ? ramp : zero, c.outer ? zero : ramp, c.extent, &band);
        EXPECT_EQ(BandEnd(band, 0), c.end) << c.outer << " " << c.extent;
        EXPECT_EQ(BandEnd(band, 1), 0) << "unmeasured cells stay outside";
    }
}

// At extent 0 only the two pixels on each side of the selection edge are undecided.
TEST(BorderBand, AtExtentZeroOnlyTheTwoPixelEdgeBandRemains)
{
    const auto picture = TestPictures::Bands(60, 40, {TestPictures::kRed, TestPictures::kBlue});
    const Trimap seed = TestPictures::LeftHalfSelected(60, 40);
    GeodesicThread worker(picture, seed, nullptr);
    ASSERT_TRUE(worker.Start());
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    std::unique_ptr<DistanceMap> selected, unselected;
    ASSERT_TRUE(worker.TakeMaps(&selected, &unselected));
    Trimap band(seed);
    ComputeBorderBand(seed, *selected, *unselected, 0.0f, &band);
    const std::unique_ptr<Trimap> edge(seed.MakeUnknownBand(2, nullptr));
    EXPECT_TRUE(band == *edge);
    EXPECT_EQ(band.GetLabel(28, 5), TrimapUnknown);
    EXPECT_EQ(band.GetLabel(27, 5), TrimapForeground);

    Trimap wide(seed);
    ComputeBorderBand(seed, *selected, *unselected, 1.0f, &wide);
    int undecided = 0;
    for (int x = 0; x < 60; ++x) undecided += wide.GetLabel(x, 5) == TrimapUnknown;
    EXPECT_GT(undecided, 4) << "a wider extent reaches further";
}

// Maps of a picture over a million pixels are at half size: a cell stands for 2 by 2 pixels.
TEST(BorderBand, ACellOfHalfSizeMapsCoversTwoByTwoPixels)
{
    Trimap seed(1500, 1000);
    seed.ReplaceLabel(TrimapUnknown, TrimapBackground);
    const DistanceMap selected = RampMap(750, 500, kUnmeasured), unselected(Trimap(750, 500), 0.0f);
    Trimap band(seed);
    ComputeBorderBand(seed, selected, unselected, 1.0f, &band);
    EXPECT_EQ(BandEnd(band, 0), 10) << "cells 0 to 4";
    EXPECT_EQ(BandEnd(band, 1), 10);
    EXPECT_EQ(BandEnd(band, 2), 0);
}
