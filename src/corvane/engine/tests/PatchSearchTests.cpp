/*
 * Checks the search for a replacement patch: which positions it tries, how it scores them, how it
 * breaks ties, and how the session uses the result. Most tests plant an exact copy of the target
 * in noise with CopyPatch and expect the finder to return that place. ComparePatch is also tested
 * alone, since it stops early once a sum passes the best score so far. The last test goes through
 * a spot added to a session.
 */
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PatchSearch.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"

#include "platform/raster/filters/EffectFilter.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Grey noise no two patches of which match.
Kernel::CPtr<LockedBitmap> Noise(int width, int height, int bits = 8, int order = Kernel::ColourOrder::Grey)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(width, height, bits, order, 0, true, 0);
    unsigned state = 12345;
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * bitmap->GetBytesPerPixel(); ++i) {
            // Unsigned arithmetic wraps by definition, so the noise is the same on every run and
            // platform.
            state = state * 1103515245u + 12345u;
            // Takes the higher bits, because the low bits of such a generator repeat after very
            // few steps.
            bitmap->GetRow(y)[i] = BYTE(state >> 16);
        }
    return bitmap;
}

// Source and destination are the same bitmap; the places used in these tests do not overlap.
void CopyPatch(LockedBitmap& bitmap, const CRect& from, CPoint to)
{
    bitmap.BitBlt(to.x, to.y, from.Width(), from.Height(), &bitmap, from.left, from.top);
}

struct CountingProgress : CEffectFilterProgress {
    int steps = 0;
    bool StepProgress() override
    {
        ++steps;
        return true;
    }
};

TEST(PatchSearch, CandidatesLieOnAGridOfAnEighthOfTheTargetAndEachRowIsAStep)
{
    const CRect target(10, 10, 30, 26); // steps 2 and 2; rows y = 0, 2, ..., 62
    struct Case {
        CPoint copy;
        CRect found;
    };
    // The second copy is perfect but starts at the odd column 45, so the search passes it by.
    // Which patch wins instead depends on the noise, so no place is expected, only one on the
    // grid.
    const Case cases[] = {{{44, 50}, {44, 50, 64, 66}}, {{45, 50}, {}}};
    for (const Case& c : cases) {
        const auto image = Noise(100, 80);
        CopyPatch(*image, target, c.copy);
        CountingProgress progress;
        BruteForcePatchFinder finder;
        finder.SetProgress(&progress);
        const CRect found = finder.Find(*image, target);
        if (!c.found.IsRectEmpty()) {
            EXPECT_EQ(found, c.found);
        }
        EXPECT_EQ(found.left % 2, 0) << "an odd column is off the grid";
        EXPECT_EQ(found.top % 2, 0);
        // Positions run up to but not including 80 - 16 = 64, so the last row is 62 and there are
        // 32 of them.
        EXPECT_EQ(progress.steps, 32);
    }
    // A target five wide steps one column at a time.
    const auto image = Noise(60, 30);
    // 5 / 8 is 0 in whole numbers, so the step is raised to 1; otherwise the odd column 33 could
    // not be reached.
    const CRect narrow(10, 10, 15, 26);
    CopyPatch(*image, narrow, {33, 0});
    EXPECT_EQ(BruteForcePatchFinder().Find(*image, narrow), CRect(33, 0, 38, 16));
}

TEST(PatchSearch, EqualScoresGoToTheNearestCentreThenToTheFirstInScanOrder)
{
    // All the copies match exactly, so distance alone decides. The copy at (17, 16) has its centre
    // at (18, 17), 3 and 4 away from (21, 21), which makes 5.0; the one at (20, 23) is 3.0 away.
    const CRect target(20, 20, 22, 22); // centre (21, 21)
    struct Case {
        const char* what;
        std::vector<CPoint> copies;
        CRect expected;
    };
    const Case cases[] = {
        {"3.0 beats an earlier 5.0", {{17, 16}, {20, 23}}, {20, 23, 22, 25}},
        {"two at 3.0: the earlier", {{20, 17}, {20, 23}}, {20, 17, 22, 19}},
    };
    for (const Case& c : cases) {
        const auto image = Noise(40, 40);
        for (CPoint to : c.copies) CopyPatch(*image, target, to);
        EXPECT_EQ(BruteForcePatchFinder().Find(*image, target), c.expected) << c.what;
    }
}

TEST(PatchSearch, ScoresSumSquaredColourDifferencesOfTheHighBytes)
{
    struct Case {
        const char* what;
        int bits, order;
        std::vector<BYTE> target, candidate;
        double score;
    };
    // Grey: 10 squared, three times, is 300. Colour: 3 squared + 4 squared = 25, with alpha's 255
    // left out. In the 16-bit case 0x12FF and 0x1200 share the high byte 0x12, so they count as
    // equal.
    const Case cases[] = {
        {"grey counts its difference three times", 8, Kernel::ColourOrder::Grey, {100}, {110}, 300},
        {"colour channels, alpha aside", 32, Kernel::ColourOrder::BGR, {10, 20, 30, 0}, {13, 16, 30, 255}, 25},
        {"16-bit channels by their high byte", 64, Kernel::ColourOrder::RGB,
         {0xFF, 0x12, 0, 0, 0, 0, 0, 0}, {0x00, 0x12, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        Kernel::CPtr<LockedBitmap> image(new LockedLTB);
        image->CreateBitmap(2, 1, c.bits, c.order, 0, true, 0);
        std::copy(c.target.begin(), c.target.end(), image->GetRow(0));
        // The candidate is the second pixel, so the target's byte count has to be exactly one
        // pixel of the layout.
        std::copy(c.candidate.begin(), c.candidate.end(), image->GetRow(0) + c.target.size());
        // The first member is the best score so far, and the huge value lets any sum through. The
        // last starts at -1, which no sum of squares can give, so an unwritten score can be
        // recognised.
        PatchComparison comparison{1e300, CRect(0, 0, 1, 1), CRect(1, 0, 2, 1), -1.0};
        ASSERT_TRUE(ComparePatch(*image, comparison)) << c.what;
        EXPECT_EQ(comparison.score, c.score) << c.what;
        // Equal sums must be scored in full, or the finder could not settle ties by distance.
        comparison = {c.score, CRect(0, 0, 1, 1), CRect(1, 0, 2, 1), -1.0};
        ComparePatch(*image, comparison);
        EXPECT_EQ(comparison.score, c.score) << c.what << ": a sum equal to the best is scored";
        // This works for a score of 0 too: the limit is then -1, and a sum of 0 is already past
        // it.
        comparison = {c.score - 1, CRect(0, 0, 1, 1), CRect(1, 0, 2, 1), -1.0};
        ComparePatch(*image, comparison);
        EXPECT_EQ(comparison.score, -1.0) << c.what << ": stopped past the best";
    }
}

TEST(PatchSearch, NoCandidateFitsBesideATargetAsWideOrAsHighAsTheImage)
{
    const auto image = Noise(30, 20);
    // The first target has free rows above it, but 30 - 30 leaves no column to try; the second
    // leaves no row, 20 - 20. An empty rectangle means nothing was found.
    for (const CRect& target : {CRect(0, 5, 30, 8), CRect(4, 0, 8, 20)})
        EXPECT_EQ(BruteForcePatchFinder().Find(*image, target), CRect());
}

TEST(PatchSearch, TheSessionsSpotTakesTheSourceTheSearchFinds)
{
    auto image = Noise(64, 48, 32, Kernel::ColourOrder::BGR);
    const CRect target(20, 20, 30, 30);
    CopyPatch(*image, target, {50, 8});
    Corvane session(nullptr);
    session.AddImage(image, nullptr);
    session.PostInit(false);
    // Centre (25, 25) and radius 5 cover exactly the target square. The source given, (26, 25), is
    // only a start and is replaced by the centre of the patch found: (50 + 5, 8 + 5).
    session.AddSpot(SpotElement{{25, 25}, {26, 25}, 5}, true);
    ASSERT_EQ(session.GetCurrentResource()->GetSpot().GetSpots().size(), 1u);
    EXPECT_EQ(session.GetCurrentResource()->GetSpot().GetSpots().front().source, CPoint(55, 13));
}

} // namespace
