// The tile solve of border matting: tiles, the values written back, and the system where no
// 3 by 3 window fits.
#include "src/smartselect/MattingSolve.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every pixel of a picture unknown (or those left of unknownRight), with the given estimate.
struct Unknowns {
    Kernel::CPtr<Kernel::CBaseBitmap> picture;
    MattingPixels pixels;
    Trimap work, hints;
    IndexGrid unknown;
    MattingSampleLists samples;
    MattingContext context;
    MatteResult result;

    Unknowns(int width, int height, int unknownRight, float alpha, float confidence)
        : picture(TestPictures::Blank(width, height, 24, Kernel::ColourOrder::BGR)), pixels(*picture),
          work(width, height), hints(width, height), unknown(CRect(0, 0, width, height)),
          context{pixels, work, hints, unknown, 0, samples}
    {
        for (int y = 0; y < height && unknownRight < width; ++y) work.SetRun(unknownRight, y, width - unknownRight, TrimapBackground);
        context.count = unknown.NumberUnknownCells(work);
        const std::size_t n = std::size_t(context.count);
        result = {std::vector<MattingColour>(n, {0.5f, 0.5f, 0.5f}), std::vector<MattingColour>(n), std::vector<float>(n, alpha),
                  std::vector<float>(n, confidence)};
    }
};

} // namespace

TEST(MattingSolve, APictureUpTo400PixelsWideIsOneTileColumn)
{
    EXPECT_EQ(MattingSolve::TileCount(400), 1);
    EXPECT_EQ(MattingSolve::TileCount(401), 2);
    EXPECT_EQ(MattingSolve::TileCount(0), 0);
}

// Solved values are clamped; above one half the foreground colour moves towards the pixel's.
TEST(MattingSolve, WriteBackClampsAlphaAndPullsTheForegroundTowardsThePixel)
{
    const MattingColour pixel{255, 0, 51};
    struct Case {
        double solved;
        float alpha, c0;
    };
    const Case cases[] = {{-0.2, 0, 0.5f}, {1.3, 1, 1.0f}, {0.5, 0.5f, 0.5f}, {0.75, 0.75f, 0.75f}, {1.0, 1, 1.0f}};
    for (const Case& c : cases) {
        MattingColour foreground{0.5f, 0.5f, 0.5f};
        EXPECT_FLOAT_EQ(MattingSolve::WriteBack(c.solved, foreground, pixel), c.alpha) << c.solved;
        EXPECT_NEAR(foreground.c0, c.c0, 1e-6) << c.solved;
    }
}

// Two rows: no window fits, so only the data terms pull: alpha = wF / (wF + wB). With
// confidence 0 at 0.5 both are 0 and the solve stops on its zero denominator, keeping 0.5.
TEST(MattingSolve, WithoutWindowsAlphaIsTheShareOfTheForegroundPull)
{
    struct Case {
        float estimate, confidence;
        double expected;
    };
    const Case cases[] = {{0.8f, 0.5f, 0.09 / 0.1}, {0.3f, 0.5f, 0.015 / (0.015 + 0.085)}, {0.5f, 0.0f, 0.5}};
    for (const Case& c : cases) {
        Unknowns row(5, 2, 5, c.estimate, c.confidence);
        std::atomic<int> progress{0};
        MattingSolve::SolveTiles(row.context, row.result, &progress);
        for (const float alpha : row.result.alpha) EXPECT_NEAR(alpha, c.expected, 1e-5) << c.estimate;
        EXPECT_EQ(progress.load(), 5000);
    }
}

// 401 wide: the right tile holds no unknown pixel and still adds its share.
TEST(MattingSolve, ATileWithoutUnknownsStillAddsItsShare)
{
    Unknowns picture(401, 3, 10, 0.5f, 1.0f);
    std::atomic<int> progress{0};
    MattingSolve::SolveTiles(picture.context, picture.result, &progress);
    EXPECT_EQ(progress.load(), 5000);
    for (const float alpha : picture.result.alpha) EXPECT_TRUE(std::isfinite(alpha));
}
