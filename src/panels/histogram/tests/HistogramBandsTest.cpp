// The banded count of the tab's source against a count of the source built whole: bands must
// start on whole steps and the selection must blank the same pixels in every band. A sampled
// count draws the source reduced by the step, and must find the picture's levels in the same
// shares as the whole.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/histogram/HistogramSource.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>

namespace {

// 1.5 million pixels.
constexpr int kBandsWidth = 1500, kBandsHeight = 1000; // more pixels than one band holds

// Fills a layer with noise from a fixed seed, so each run counts the same picture. Each fourth
// byte, the alpha, is 255: no pixel drops out for being clear, and what is left out depends on the
// selection. A failed ASSERT_TRUE leaves this helper but not the test that called it.
void AddNoiseLayer(CTavrinDoc& document)
{
    auto layer = std::make_unique<CLayer>();
    ASSERT_TRUE(layer->CreateBitmap(CSize(kBandsWidth, kBandsHeight), ColourMode::RGB, 8, true));
    std::mt19937 random(11);
    LockedBitmap& bitmap = *layer->GetBitmap();
    for (int y = 0; y < kBandsHeight; ++y)
        for (int i = 0; i < kBandsWidth * 4; ++i) bitmap.GetRow(y)[i] = BYTE(i % 4 == 3 ? 255 : random());
    // The address is taken before the move, which leaves the unique_ptr empty.
    CLayer* added = layer.get();
    document.AddLayer(std::move(layer), true);
    document.SetCurrentLayer(added);
}

// An ellipse that fills its 1201 by 901 rectangle, with half axes of 600 and 450 around the
// bitmap's pixel (600, 450). The mask is hard, 0 or 255, so a pixel is either selected or not.
std::unique_ptr<CRegion> Disc()
{
    auto region = std::make_unique<CRegion>(8);
    region->Create(CRect(100, 50, 1301, 951), 0, 8);
    for (int y = 0; y < 901; ++y)
        for (int x = 0; x < 1201; ++x) {
            // At x = 1200, y = 450 the sum is exactly 1 and the pixel is inside; at the corner (0,
            // 0) it is 2 and the pixel is outside.
            const double dx = (x - 600) / 600.0, dy = (y - 450) / 450.0;
            region->GetBitmap()->GetRow(y)[x] = dx * dx + dy * dy <= 1 ? 255 : 0;
        }
    return region;
}

} // namespace

// Counts the same document twice, in bands and from the source built as one bitmap, and demands
// equal bins, not close ones. Each case builds a document of its own, so no selection carries over
// to the next.
TEST(HistogramBands, CountAsTheSourceBuiltWholeCounts)
{
    struct Case {
        const char* name;
        int channel;
        int step;
        bool wholeImage;
        bool selection;
    };
    const Case cases[] = {
        {"luminance every pixel, in a disc", CHistogramStatistics::kLuminance, 1, true, true},
        {"all colours every pixel, current layer", CHistogramStatistics::kAllColours, 1, false, false},
    };
    for (const Case& c : cases) {
        CTavrinDoc document;
        document.SetSize(CSize(kBandsWidth, kBandsHeight));
        AddNoiseLayer(document);
        if (c.selection) document.SetSelectionRegion(Disc());

        // The last field is true here, where the three colour counts are compared further down;
        // the sampled test passes false and reads the bins alone.
        const HistogramCountRequest request{ColourMode::RGB, c.channel, c.step, true};
        HistogramCounts banded;
        ASSERT_TRUE(CountHistogramSource(document, c.wholeImage, request, banded)) << c.name;

        const Kernel::CPtr<LockedBitmap> whole = BuildHistogramSource(document, c.wholeImage);
        ASSERT_TRUE(whole) << c.name;
        CHistogramStatistics::Bins bins;
        CountHistogram(*whole, ColourMode::RGB, c.channel, c.step, bins);
        EXPECT_EQ(banded.bins, bins) << c.name;
        for (int colour = 0; colour < 3; ++colour) {
            unsigned counts[256] = {};
            // The colour counts start with red while the bitmap's channels start with blue, so
            // colour 0 is compared with channel 2 and colour 2 with channel 0.
            whole->GetChannelHistogram(counts, 2 - colour, 1);
            EXPECT_TRUE(std::equal(std::begin(counts), std::end(counts), banded.colours[size_t(colour)].begin()))
                << c.name << " colour " << colour;
        }
    }
}

namespace {

// Four flat quarters of a level each: 40, 90, 160 and 230 in every colour.
void AddQuartersLayer(CTavrinDoc& document)
{
    auto layer = std::make_unique<CLayer>();
    ASSERT_TRUE(layer->CreateBitmap(CSize(kBandsWidth, kBandsHeight), ColourMode::RGB, 8, true));
    LockedBitmap& bitmap = *layer->GetBitmap();
    for (int y = 0; y < kBandsHeight; ++y)
        for (int x = 0; x < kBandsWidth; ++x) {
            // Each comparison adds its term as 0 or 1 times the factor: the top left stays 40, the
            // top right is 40 + 50 = 90, the bottom left 40 + 120 = 160 and the bottom right 40 +
            // 50 + 120 = 210.
            const BYTE level = BYTE(40 + 50 * (x >= kBandsWidth / 2) + 120 * (y >= kBandsHeight / 2));
            BYTE* pixel = bitmap.GetRow(y) + 4 * x;
            pixel[0] = pixel[1] = pixel[2] = level;
            pixel[3] = 255;
        }
    CLayer* added = layer.get();
    document.AddLayer(std::move(layer), true);
    document.SetCurrentLayer(added);
}

// Each level's share of the counted pixels.
std::map<int, double> Shares(const CHistogramStatistics::Bins& bins)
{
    // The sum is taken in 64 bits and turned into a double, so the shares below are not cut to
    // whole numbers. Empty bins give an empty map, since no level reaches the division.
    const double total = double(std::accumulate(bins.begin(), bins.end(), 0ull));
    std::map<int, double> shares;
    for (int level = 0; level < 256; ++level)
        if (bins[size_t(level)] > 0) shares[level] = bins[size_t(level)] / total;
    return shares;
}

} // namespace

// Compares a count at a coarser step with the count of the same source at step 1. Both the number
// of pixels counted and the share of each level have to agree within a tolerance, because drawing
// the source reduced changes pixels along edges.
TEST(HistogramBands, ASampledCountFindsTheLevelsInTheSharesOfTheWholeAndCountsAboutOnePixelAStep)
{
    struct Case {
        const char* name;
        int step;
        bool wholeImage;
        bool selection;
    };
    const Case cases[] = {
        {"every 2nd, current layer", 2, false, false},
        {"every 3rd, composite", 3, true, false},
        {"every 7th, current layer in a disc", 7, false, true},
    };
    for (const Case& c : cases) {
        CTavrinDoc document;
        document.SetSize(CSize(kBandsWidth, kBandsHeight));
        AddQuartersLayer(document);
        if (c.selection) document.SetSelectionRegion(Disc());

        HistogramCounts sampled;
        ASSERT_TRUE(CountHistogramSource(document, c.wholeImage, {ColourMode::RGB, CHistogramStatistics::kRed, c.step, false},
                                         sampled))
            << c.name;
        HistogramCounts whole;
        ASSERT_TRUE(CountHistogramSource(document, c.wholeImage, {ColourMode::RGB, CHistogramStatistics::kRed, 1, false}, whole))
            << c.name;
        const auto counted = std::accumulate(sampled.bins.begin(), sampled.bins.end(), 0.0);
        const auto all = std::accumulate(whole.bins.begin(), whole.bins.end(), 0.0);
        // A step of 2 keeps one pixel in four: of 1,500,000 about 375,000, give or take 2 percent,
        // which is 7,500. The sums start from 0.0, so this arithmetic is done in doubles.
        EXPECT_NEAR(counted, all / (c.step * c.step), all / (c.step * c.step) * 0.02) << c.name;
        // The quarters' edges blend into levels between them, which share a few rows only.
        const std::map<int, double> expected = Shares(whole.bins), found = Shares(sampled.bins);
        // Goes through the levels of the whole count, so blended levels that appear in the sampled
        // count alone are not looked up. They still take their share from the others.
        for (const auto& [level, share] : expected) {
            ASSERT_TRUE(found.count(level)) << c.name << ": level " << level;
            // The tolerance is absolute, not relative: a quarter with a share of 0.25 may come out
            // between 0.23 and 0.27.
            EXPECT_NEAR(found.at(level), share, 0.02) << c.name << ": level " << level;
        }
    }
}
