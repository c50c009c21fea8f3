// The pair search's priors and costs, and the estimate taken from the pairs, on one row of
// unknown pixels between a foreground sample (left end) and a background sample (right end).
#include "src/smartselect/MattingEstimate.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr MattingColour kF{200, 40, 40}, kB{40, 40, 200};

MattingColour Mix(double a, const MattingColour& f, const MattingColour& b)
{
    return {float(a * f.c0 + (1 - a) * b.c0), float(a * f.c1 + (1 - a) * b.c1), float(a * f.c2 + (1 - a) * b.c2)};
}

// 11 by 1: pixels 1 to 9 unknown, each as far from the samples as from the row's ends.
struct SampleRow {
    Kernel::CPtr<Kernel::CBaseBitmap> picture = TestPictures::Blank(11, 1, 24, Kernel::ColourOrder::BGR);
    MattingPixels pixels{*picture};
    Trimap work{11, 1}, hints{11, 1};
    IndexGrid unknown{CRect(0, 0, 11, 1)};
    MattingSampleLists samples;
    std::int32_t count = 0;

    SampleRow()
    {
        for (Trimap* t : {&work, &hints}) {
            t->SetRun(0, 0, 1, TrimapForeground);
            t->SetRun(10, 0, 1, TrimapBackground);
        }
        samples.foreground = {{kF.c0, kF.c1, kF.c2, 0, 0}};
        samples.background = {{kB.c0, kB.c1, kB.c2, 10, 0}};
        count = unknown.NumberUnknownCells(work);
        for (int x = 0; x < 11; ++x) SetColour(x, Mix(1 - x / 10.0, kF, kB));
    }
    void SetColour(int x, const MattingColour& c)
    {
        BYTE* p = picture->GetBits(CPoint(x, 0));
        p[2] = BYTE(std::lround(c.c0));
        p[1] = BYTE(std::lround(c.c1));
        p[0] = BYTE(std::lround(c.c2));
    }
    MattingContext Context() const { return {pixels, work, hints, unknown, count, samples}; }
    // The initial pass with the nearest samples at the row's ends.
    void Search(MattingPairSearch& search, float hintWeight) const
    {
        RunGrid<NearestSample> nearF(work, NearestSample{}), nearB(work, NearestSample{});
        for (int x = 1; x < 10; ++x) {
            nearF.Set(x, 0, {0, float(x)});
            nearB.Set(x, 0, {0, float(10 - x)});
        }
        search.InitialPass(nearF, nearB, hintWeight);
    }
};

} // namespace

// The prior is the share of the background distance; with hint weight 0 a hint decides it,
// and same-kind pairs cost nothing.
TEST(MattingPairSearch, PriorsComeFromTheDistancesUnlessAHintOverrulesThem)
{
    struct Case {
        int x, hint;
        float weight, prior;
    };
    const Case cases[] = {{5, TrimapUnknown, 1.0f, 0.5f},
                          {2, TrimapUnknown, 1.0f, 0.8f},
                          {5, TrimapForeground, 1.0f, 0.5f},
                          {5, TrimapForeground, 0.0f, 1.0f},
                          {5, TrimapBackground, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SampleRow row;
        if (c.hint) row.hints.SetRun(c.x, 0, 1, c.hint);
        const MattingContext context = row.Context();
        MattingPairSearch search(context);
        row.Search(search, c.weight);
        const PairPrior& prior = search.GetPriors()[std::size_t(c.x - 1)];
        EXPECT_FLOAT_EQ(prior.prior, c.prior) << c.x << " " << c.hint << " " << c.weight;
        if (c.weight == 0) {
            EXPECT_EQ(prior.sameForegroundWeight, 0.0f);
        }
    }
}

// A pair's cost multiplies the squared distances to both samples: half as far costs a 16th.
TEST(MattingPairSearch, HalvingBothSampleDistancesDividesThePairCostBySixteen)
{
    SampleRow row;
    // From pixel 4 the far pair lies 4 and 6 away, the near one 2 and 3.
    row.samples.foreground.push_back({kF.c0, kF.c1, kF.c2, 2, 0});
    row.samples.background.push_back({kB.c0, kB.c1, kB.c2, 7, 0});
    const MattingContext context = row.Context();
    const MattingPairSearch search(context);
    const MattingColour c = Mix(0.4, kF, kB);
    const PairPrior prior{0.3f, 1, 1};
    const float far = search.PairCost(ForegroundBackground, {0, 0, 0}, 4, 0, c, prior);
    const float near = search.PairCost(ForegroundBackground, {1, 1, 0}, 4, 0, c, prior);
    ASSERT_GT(near, 0.0f);
    EXPECT_FLOAT_EQ(far / near, 16.0f);
}

// The estimate: a colour on the segment between its samples fits with residual 0; above 250/255
// the pixel's own colour is its foreground; a foreground-hinted pixel whose same-foreground
// pair is cheaper is wholly foreground.
TEST(MattingEstimate, TakesAlphaAndConfidenceFromThePairsAndTheHints)
{
    SampleRow row;
    const MattingColour nearlyF = Mix(0.99, kF, kB);
    row.SetColour(1, nearlyF);
    row.SetColour(5, Mix(0.5, kF, kB));
    row.hints.SetRun(7, 0, 1, TrimapForeground);
    const MattingContext context = row.Context();
    MattingPairSearch search(context);
    row.Search(search, 0.0f);
    const std::vector<MatteEstimate> estimates = EstimateFromPairs(context, search);

    const MatteEstimate& middle = estimates[4];
    EXPECT_NEAR(middle.alpha, 0.5, 0.01);
    EXPECT_FLOAT_EQ(middle.confidence, float(std::exp(-double(1e-6f) / 19507.5)));
    EXPECT_EQ(middle.foreground.c0, kF.c0);

    const MatteEstimate& almost = estimates[0];
    EXPECT_GT(almost.alpha, 250.0f / 255);
    EXPECT_EQ(almost.foreground.c0, search.GetColours()[0].c0) << "the pixel's own colour";
    EXPECT_EQ(almost.foreground.c2, search.GetColours()[0].c2);

    const MatteEstimate& hinted = estimates[6];
    EXPECT_EQ(hinted.alpha, 1.0f);
    EXPECT_EQ(hinted.spread, 0.0f);
    EXPECT_EQ(hinted.background.c0, search.GetColours()[6].c0);
}
