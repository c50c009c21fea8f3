// The banded count of the tab's source against a count of the source built whole: bands must
// start on whole steps and the selection must blank the same pixels in every band.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/histogram/HistogramSource.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kBandsWidth = 1500, kBandsHeight = 1000; // more pixels than one band holds

void AddNoiseLayer(CTavrinDoc& document)
{
    auto layer = std::make_unique<CLayer>();
    ASSERT_TRUE(layer->CreateBitmap(CSize(kBandsWidth, kBandsHeight), ColourMode::RGB, 8, true));
    std::mt19937 random(11);
    LockedBitmap& bitmap = *layer->GetBitmap();
    for (int y = 0; y < kBandsHeight; ++y)
        for (int i = 0; i < kBandsWidth * 4; ++i) bitmap.GetRow(y)[i] = BYTE(i % 4 == 3 ? 255 : random());
    CLayer* added = layer.get();
    document.AddLayer(std::move(layer), true);
    document.SetCurrentLayer(added);
}

std::unique_ptr<CRegion> Disc()
{
    auto region = std::make_unique<CRegion>(8);
    region->Create(CRect(100, 50, 1301, 951), 0, 8);
    for (int y = 0; y < 901; ++y)
        for (int x = 0; x < 1201; ++x) {
            const double dx = (x - 600) / 600.0, dy = (y - 450) / 450.0;
            region->GetBitmap()->GetRow(y)[x] = dx * dx + dy * dy <= 1 ? 255 : 0;
        }
    return region;
}

} // namespace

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
        {"red every 2nd, current layer", CHistogramStatistics::kRed, 2, false, false},
        {"all colours every 3rd, composite", CHistogramStatistics::kAllColours, 3, true, false},
        {"luminance every pixel, in a disc", CHistogramStatistics::kLuminance, 1, true, true},
        {"blue every 7th, current layer in a disc", CHistogramStatistics::kBlue, 7, false, true},
    };
    for (const Case& c : cases) {
        CTavrinDoc document;
        document.SetSize(CSize(kBandsWidth, kBandsHeight));
        AddNoiseLayer(document);
        if (c.selection) document.SetSelectionRegion(Disc());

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
            whole->GetChannelHistogram(counts, 2 - colour, 1);
            EXPECT_TRUE(std::equal(std::begin(counts), std::end(counts), banded.colours[size_t(colour)].begin()))
                << c.name << " colour " << colour;
        }
    }
}
