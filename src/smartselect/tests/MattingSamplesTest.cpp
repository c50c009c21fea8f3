// Border matting's samples: which known pixels become foreground and background samples, and
// how far each unknown pixel lies from its nearest sample along the picture.
#include "src/smartselect/MattingSamples.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Every pixel of a picture set to the grey value (all channels).
void Fill(Kernel::CBaseBitmap& picture, int x0, int x1, BYTE value)
{
    const int channels = picture.GetLayout().channels;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < channels; ++c) picture.GetBits(CPoint(x, y))[c] = value;
}

// The distances of the nearest samples over a picture all of whose pixels are unknown.
RunGrid<NearestSample> Nearest(const Kernel::CBaseBitmap& picture, const std::vector<MattingSample>& samples)
{
    const Trimap work(picture.Width(), picture.Height());
    RunGrid<NearestSample> nearest(work, NearestSample{});
    PropagateNearestSamples(MattingPixels(picture), samples, work, nearest);
    return nearest;
}

} // namespace

// 8 by 3: columns 0-1 foreground, 2-5 unknown, 6-7 background in the hints; the work trimap
// labels column 1 differently in each row. Only label 1 there makes a foreground sample.
TEST(MattingSamples, OnlyAWorkLabelOfOneMakesAForegroundSample)
{
    const auto picture = TestPictures::Blank(8, 3, 24, Kernel::ColourOrder::BGR);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) picture->GetBits(CPoint(x, y))[1] = BYTE(100 - 10 * y + x); // green
    Trimap hints(8, 3), work(8, 3);
    for (int y = 0; y < 3; ++y)
        for (Trimap* t : {&hints, &work}) {
            t->SetRun(0, y, 2, TrimapForeground);
            t->SetRun(6, y, 2, TrimapBackground);
        }
    work.SetRun(1, 0, 1, TrimapExcluded);
    work.SetRun(1, 1, 1, TrimapUnknown);
    work.SetRun(1, 2, 1, TrimapBackground);
    const MattingSampleLists lists = CollectSamples(MattingPixels(*picture), hints, work);
    ASSERT_EQ(lists.foreground.size(), 0u);
    ASSERT_EQ(lists.background.size(), 6u) << "column 1 in every row, column 6";

    work.SetRun(1, 2, 1, TrimapForeground);
    const MattingSampleLists mixed = CollectSamples(MattingPixels(*picture), hints, work);
    ASSERT_EQ(mixed.foreground.size(), 1u);
    EXPECT_EQ(mixed.foreground[0].x, 1);
    EXPECT_EQ(mixed.foreground[0].y, 2);
    ASSERT_EQ(mixed.background.size(), 5u);
    for (std::size_t j = 0; j < mixed.background.size(); ++j) {
        if (j > 0) {
            EXPECT_LE(mixed.background[j - 1].c1, mixed.background[j].c1) << "sorted by green";
        }
        EXPECT_EQ(mixed.index->Get(mixed.background[j].x, mixed.background[j].y), std::int64_t(j));
    }
    EXPECT_EQ(mixed.index->Get(1, 2), 0);
    EXPECT_EQ(mixed.index->Get(3, 1), -1) << "an unknown pixel is no sample";
}

// On a flat picture a step costs its length: the cell left of the only sample is 1 away (found
// by the backward sweep), the one diagonally below-right √2 (the forward sweep). Without
// samples nothing is near.
TEST(MattingSamples, OnAFlatPictureTheNearestSampleIsAsFarAsTheSteps)
{
    const auto picture = TestPictures::Blank(9, 9, 8, Kernel::ColourOrder::Grey);
    Fill(*picture, 0, 9, 80);
    const RunGrid<NearestSample> nearest = Nearest(*picture, {{80, 80, 80, 4, 4}});
    EXPECT_EQ(nearest.Get(4, 4).distance, 0.0f);
    EXPECT_FLOAT_EQ(nearest.Get(3, 4).distance, 1.0f);
    EXPECT_FLOAT_EQ(nearest.Get(5, 5).distance, std::sqrt(2.0f));
    EXPECT_EQ(nearest.Get(0, 0).index, 0);

    const RunGrid<NearestSample> none = Nearest(*picture, {});
    EXPECT_EQ(none.Get(4, 4).index, -1);
    EXPECT_EQ(none.Get(4, 4).distance, std::numeric_limits<float>::infinity());
}

// A step across an edge of 100 levels in every channel costs √(0.1 × 30,000 + 1).
TEST(MattingSamples, AStepAcrossAColourEdgeCostsItsColourDifference)
{
    const auto picture = TestPictures::Blank(4, 1, 24, Kernel::ColourOrder::BGR);
    Fill(*picture, 0, 2, 50);
    Fill(*picture, 2, 4, 150);
    const RunGrid<NearestSample> nearest = Nearest(*picture, {{50, 50, 50, 1, 0}});
    EXPECT_FLOAT_EQ(nearest.Get(2, 0).distance, std::sqrt(3001.0f));
    EXPECT_FLOAT_EQ(nearest.Get(0, 0).distance, 1.0f);
}

// A grey picture and its copy with three equal colour channels give the same distances.
TEST(MattingSamples, AGreyPictureAndItsColourCopyGiveEqualDistances)
{
    const auto grey = TestPictures::Blank(20, 15, 8, Kernel::ColourOrder::Grey);
    const auto colour = TestPictures::Blank(20, 15, 24, Kernel::ColourOrder::BGR);
    std::minstd_rand random(7);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const BYTE v = BYTE(random() % 256);
            grey->GetBits(CPoint(x, y))[0] = v;
            for (int c = 0; c < 3; ++c) colour->GetBits(CPoint(x, y))[c] = v;
        }
    const std::vector<MattingSample> samples{{0, 0, 0, 2, 3}, {0, 0, 0, 17, 11}};
    const RunGrid<NearestSample> a = Nearest(*grey, samples), b = Nearest(*colour, samples);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(a.Get(x, y).distance, b.Get(x, y).distance) << x << "," << y;
            EXPECT_EQ(a.Get(x, y).index, b.Get(x, y).index) << x << "," << y;
        }
}
