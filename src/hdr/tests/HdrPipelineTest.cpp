// The merge engine as HDR Photo Merge drives it: the aligner's results go to the builder,
// which infers the curves and merges.
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/ImageAligner.h"
#include "src/hdr/tests/Brackets.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace HdrTest;

namespace {

const int kSize = 240;

// Tiles of 20 × 20 pixels, each of its own radiance (so that no two places look alike), over
// about twelve stops.
double DistinctTiles(int x, int y, int c)
{
    const int tile = std::clamp(y / 20, 0, 11) * 12 + std::clamp(x / 20, 0, 11);
    return 0.0006 * std::exp(0.058 * ((tile * 37) % 144) + 0.1 * c);
}

// Aligns the brackets, then infers the curves and merges as HDR Photo Merge does.
CHdrBuilder::BitmapList AlignAndMerge(const CImageAligner::BitmapList& brackets, int& reference,
                                      std::vector<std::string>& excluded)
{
    CImageAligner aligner(brackets, true);
    aligner.SetSeed(99);
    RunToEnd(aligner);
    std::vector<std::string> names{"dark", "middle", "bright"};
    std::vector<double> exposures{0.25, 1, 4};
    CImageAligner::BitmapList sources, masks;
    O2DPolyPolygon region;
    aligner.GetResults(names, exposures, sources, masks, reference, region, excluded);
    CHdrBuilder builder(sources, masks, exposures, reference, region, true, false);
    RunToEnd(builder);
    EXPECT_EQ(builder.GetCurves().size(), 3u);
    return builder.GetResults();
}

} // namespace

TEST(HdrPipeline, ATurnedAndShiftedBracketMergesAsIfItHadBeenTakenInPlace)
{
    const double turn = 1.0 * 3.14159265358979323846 / 180;
    // The brightest bracket sees the scene turned by 1° and shifted by (3.25, −1.5).
    auto turned = [&](int x, int y, int c) {
        const double sx = std::cos(turn) * x - std::sin(turn) * y + 3.25;
        const double sy = std::sin(turn) * x + std::cos(turn) * y - 1.5;
        return DistinctTiles(int(std::lround(sx)), int(std::lround(sy)), c);
    };
    int reference = -1, steadyReference = -1;
    std::vector<std::string> excluded, steadyExcluded;
    auto planes = AlignAndMerge({Expose(DistinctTiles, 0.25, kSize, kSize), Expose(DistinctTiles, 1, kSize, kSize),
                                 Expose(turned, 4, kSize, kSize)}, reference, excluded);
    auto steady = AlignAndMerge({Expose(DistinctTiles, 0.25, kSize, kSize), Expose(DistinctTiles, 1, kSize, kSize),
                                 Expose(DistinctTiles, 4, kSize, kSize)}, steadyReference, steadyExcluded);
    EXPECT_TRUE(excluded.empty());
    EXPECT_EQ(reference, 1); // the middle exposure
    ASSERT_EQ(planes.size(), 3u);
    ASSERT_EQ(steady.size(), 3u);
    // Every pixel away from the picture's edges (where the turn moved the scene in or out) and
    // from the tiles' edges (which resampling softens).
    int compared = 0, mismatched = 0;
    for (int y = 12; y < kSize - 12; ++y)
        for (int x = 12; x < kSize - 12; ++x) {
            if (x % 20 < 2 || x % 20 > 17 || y % 20 < 2 || y % 20 > 17) continue;
            ++compared;
            for (int c = 0; c < 3; ++c) {
                const float expected = PlaneAt(*steady[size_t(c)], x, y), merged = PlaneAt(*planes[size_t(c)], x, y);
                if (std::abs(merged - expected) > 0.03 * expected) {
                    ++mismatched;
                    break;
                }
            }
        }
    EXPECT_GT(compared, 25000);
    EXPECT_EQ(mismatched, 0);
}
