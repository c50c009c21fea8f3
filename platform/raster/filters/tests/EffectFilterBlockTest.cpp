/*
 * Runs filters through a FilterParamBlock, which names an input, an output, the rectangle of the
 * whole render and the rectangle to work on now, and compares the result with the same filter run
 * in place by Do. Seeded noise supplies the pictures, a copy keeps the source unchanged, and the
 * largest sample difference decides whether two results agree. Further tests pin down what Apply
 * answers, how a progress object stops it or counts its steps, and a median whose input and output
 * differ in width.
 */
#include "FilterTestSupport.h"

#include "platform/raster/filters/GaussianBlurEffect.h"
#include "platform/raster/filters/MedianFilter.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PointEffects.h"
#include "platform/raster/filters/SpatialFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// The fixed seed gives the same picture on each run, so a failure can be repeated. The remainder
// by top + 1 keeps both ends of the range reachable: 0 to 255, or 0 to 65535 at 16 bits a channel.
std::unique_ptr<CRasterMemoryBitmap> NoiseBitmap(int w, int h, int bpp, int order, unsigned seed)
{
    auto b = MakeBitmap(w, h, bpp, order);
    std::mt19937 random(seed);
    const int channels = b->GetChannels();
    const unsigned top = b->GetBitsPerChannel() == 16 ? 65535 : 255;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) SetSample(*b, x, y, random() % (top + 1), c);
    return b;
}

std::unique_ptr<CRasterMemoryBitmap> CopyOf(const Kernel::CBaseBitmap& b)
{
    auto copy = MakeBitmap(b.Width(), b.Height(), b.GetBitsPerPixel(), b.GetColourOrder());
    copy->BitBlt(0, 0, b.Width(), b.Height(), &b, 0, 0);
    return copy;
}

// The loops follow the size and channels of a, so b must be at least as large.
unsigned LargestDifference(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    unsigned largest = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < a.GetChannels(); ++c) {
                const unsigned p = SampleAt(a, x, y, c), q = SampleAt(b, x, y, c);
                // The smaller sample is taken from the larger because the values are unsigned: 3
                // and 5 give 2, where 3 - 5 would wrap to a huge number.
                largest = std::max(largest, p > q ? p - q : q - p);
            }
    return largest;
}

} // namespace

// A render in tiles, each reading an unchanged input and writing its own part of the output,
// gives the image the filter gives in one piece: tiles read beyond their edges where the
// filter reaches, and the picture's edges stay the picture's.
TEST(EffectFilterBlock, TilesJoinIntoTheWholeImage)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CEffectFilter>()> make;
        // The largest difference allowed in a sample. The two gaussians may be off by one level,
        // while the others must match exactly.
        unsigned tolerance;
    } cases[] = {
        {"invert", [] { return std::make_unique<CInvertEffect>(); }, 0},
        {"gaussian", [] { return std::make_unique<CGaussianBlurEffect>(3.0); }, 1},
        {"wide gaussian", [] { return std::make_unique<CGaussianBlurEffect>(20.0); }, 1},
        {"median", [] { return std::make_unique<CMedianFilter>(2); }, 0},
        {"spatial", [] {
             CSpatialFilterKernel kernel;
             kernel.weights = {1, 2, 1, 2, 7, 2, 1, 2, 1};
             // The divisor is the sum of the nine weights, so an area of one colour keeps its
             // level.
             kernel.divisor = 19;
             return std::make_unique<CSpatialFilter>(kernel);
         }, 0},
    };
    for (const auto& c : cases)
        for (int bpp : {32, 64}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(bpp));
            // Neither side is a multiple of 16, so the last tiles reach past the picture: the
            // third column spans 32 to 48 of 37, and the second row 16 to 32 of 29.
            const auto source = NoiseBitmap(37, 29, bpp, Kernel::ColourOrder::BGR, 5);
            auto whole = CopyOf(*source);
            ASSERT_TRUE(c.make()->Do(whole.get()));

            // Starting from the source means a pixel that no tile writes stays unfiltered and
            // shows up in the comparison.
            auto tiled = CopyOf(*source);
            // One filter object serves all the tiles, so what it keeps from one call must not
            // alter the next.
            const auto filter = c.make();
            FilterParamBlock block;
            block.input = source.get();
            block.output = tiled.get();
            block.renderRect = source->GetBounds();
            for (int y = 0; y < source->Height(); y += 16)
                for (int x = 0; x < source->Width(); x += 16) {
                    // Only the current rectangle moves. The render rectangle stays at the
                    // picture's bounds, which lets a filter tell a tile's edge from the picture's.
                    block.rectNow = CRect(x, y, x + 16, y + 16);
                    ASSERT_TRUE(filter->Do(block, O2DLtGeneral()));
                }
            EXPECT_LE(LargestDifference(*whole, *tiled), c.tolerance);
        }
}

// A picture effect rendering into another bitmap works a band of rows at a time: rows near the
// bands' joins read their neighbours from the input as an in-place render of the whole does.
TEST(EffectFilterBlock, APictureEffectIntoAnotherBitmapJoinsItsBandsSeamlessly)
{
    static constexpr int reach = 2;
    auto makeEffect = [] {
        return std::make_unique<CPictureEffect>(reach, false, [](const CPictureJob& job) {
            for (int y = 0; y < job.out.height; ++y)
                for (int x = 0; x < job.out.width; ++x)
                    for (int c = 0; c < 4; ++c) {
                        float sum = 0;
                        // Averages five rows of one column. The job's output counts from its own
                        // corner while InAt takes picture positions, hence the target offset. The
                        // first row of the picture asks for rows -2 and -1, and a band's first row
                        // asks for rows outside the band.
                        for (int dy = -reach; dy <= reach; ++dy)
                            sum += job.InAt(job.target.left + x, job.target.top + y + dy)[c];
                        job.out.At(x, y)[c] = sum / (2 * reach + 1);
                    }
        });
    };
    // More rows than one band holds.
    const auto source = NoiseBitmap(64, 20000, 32, Kernel::ColourOrder::BGR, 9);
    auto whole = CopyOf(*source);
    ASSERT_TRUE(makeEffect()->Do(whole.get()));

    auto banded = MakeBitmap(64, 20000, 32, Kernel::ColourOrder::BGR);
    FilterParamBlock block;
    block.input = source.get();
    block.output = banded.get();
    // Both rectangles cover the whole picture, so the split into bands happens inside the effect
    // and not here.
    block.renderRect = block.rectNow = source->GetBounds();
    ASSERT_TRUE(makeEffect()->Do(block, O2DLtGeneral()));
    // Exact equality is fair even with float sums: a pixel adds the same five samples in the same
    // order whichever band it falls in.
    EXPECT_EQ(LargestDifference(*whole, *banded), 0u);
}

TEST(EffectFilterBlock, ApplyAnswersDoneNoOutputOrBadFormat)
{
    // A filter that handles grey bitmaps only.
    struct GreyOnly : CInvertEffect {
        bool HandlesFormat(const Kernel::CBaseBitmap& b) const override { return b.GetChannels() == 1; }
    } greyOnly;
    FilterParamBlock block;
    // The block has no output yet, and that is answered before any format can be asked about.
    EXPECT_EQ(greyOnly.Apply(block), CEffectFilter::kNoOutput);

    auto colour = MakeBitmap(4, 4, 32, Kernel::ColourOrder::BGR);
    block.output = colour.get();
    EXPECT_EQ(greyOnly.Apply(block), CEffectFilter::kBadFormat);

    // Without an input the output is filtered in place, inside the render rectangle only.
    auto grey = MakeBitmap(4, 1);
    block.output = grey.get();
    // The right edge is exclusive, so columns 1 and 2 are inverted and columns 0 and 3 stay.
    block.renderRect = CRect(1, 0, 3, 1);
    EXPECT_EQ(greyOnly.Apply(block), CEffectFilter::kDone);
    EXPECT_EQ(RowsOf(*grey)[0], ".##.");
}

// A stopped run answers kDone just as a finished one does, so a caller that needs to know the
// difference has to ask the progress object.
TEST(EffectFilterBlock, AStopFromTheProgressEndsApplyAsDoneWithoutWork)
{
    struct Stop : CEffectFilterProgress {
        bool IsCancelRequested() override { return true; }
    } stop;
    auto grey = MakeBitmap(2, 1);
    CInvertEffect invert;
    invert.SetProgress(&stop);
    FilterParamBlock block;
    block.output = grey.get();
    EXPECT_EQ(invert.Apply(block), CEffectFilter::kDone);
    EXPECT_EQ(RowsOf(*grey)[0], "..");
}

TEST(EffectFilterBlock, ProgressStepsThroughItsDesiredRangeAndStopsAtItsEnd)
{
    CEffectFilterProgress progress;
    progress.SetDesiredRange(0, 4);
    EXPECT_EQ(progress.GetPercent(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(progress.StepProgress());
    EXPECT_EQ(progress.GetPercent(), 75);
    // The fourth step reaches the end of the range and the fifth goes beyond it, yet the
    // percentage stays at 100 instead of rising to 125.
    progress.StepProgress();
    progress.StepProgress();
    EXPECT_EQ(progress.GetPercent(), 100);
    progress.SetDesiredRange(0, 100);
    progress.SetProgress(40);
    EXPECT_EQ(progress.GetPercent(), 40);
}

TEST(EffectFilterBlock, TheMedianBetweenBitmapsOfOtherWidthsTakesTheCopyPath)
{
    auto input = MakeBitmap(12, 6, 32, Kernel::ColourOrder::BGR);
    // With one value everywhere, any median window inside the input gives 0x80, so the check at
    // the end tells whether the input's pixels reached the output.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            for (int c = 0; c < 4; ++c) SetSample(*input, x, y, 0x80, c);
    auto output = MakeBitmap(8, 6, 32, Kernel::ColourOrder::BGR);
    FilterParamBlock block;
    block.input = input.get();
    block.output = output.get();
    // The rectangles follow the 8 columns of the output, not the 12 of the input.
    block.renderRect = block.rectNow = CRect(0, 0, 8, 6);
    CMedianFilter median(1);
    ASSERT_TRUE(median.Do(block, O2DLtGeneral()));
    EXPECT_EQ(SampleAt(*output, 4, 3, 1), 0x80u);
}
