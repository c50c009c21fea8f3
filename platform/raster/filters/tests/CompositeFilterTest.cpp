// The composite filter (Filter Gallery) runs its members' filters one after another, in the
// members' order, skipping members that make no filter.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CRasterMemoryBitmap> CfPicture()
{
    auto b = MakeBitmap(24, 16, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            for (int c = 0; c < 3; ++c) SetSample(*b, x, y, unsigned((x * 11 + y * 7 + c * 50) % 256), c);
            SetSample(*b, x, y, 255, 3);
        }
    return b;
}

std::vector<BYTE> CfBytes(const Kernel::CBaseBitmap& b)
{
    const BYTE* first = b.GetBits(CPoint(0, 0));
    return std::vector<BYTE>(first, first + size_t(b.GetBytesPerScanline()) * size_t(b.Height()));
}

std::unique_ptr<CFilterParams> CfBlur()
{
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = 2;
    return blur;
}

std::unique_ptr<CFilterParams> CfThreshold()
{
    auto threshold = std::make_unique<CThresholdParams>();
    threshold->m_level = 128;
    return threshold;
}

std::unique_ptr<CFilterParams> CfMutedInvert()
{
    auto invert = std::make_unique<CInvertParams>();
    invert->SetMuted(true, true);
    return invert;
}

// The picture after each of the parameters' own filters in turn.
std::vector<BYTE> CfOneAfterAnother(const std::vector<const CFilterParams*>& steps)
{
    auto b = CfPicture();
    for (const CFilterParams* step : steps) {
        const std::unique_ptr<CEffectFilter> filter = step->CreateFilter();
        if (!filter) continue;
        step->SetIntoFilter(*filter);
        EXPECT_TRUE(filter->Do(b.get()));
    }
    return CfBytes(*b);
}

} // namespace

TEST(CompositeFilter, RunsItsMembersInTheirOrderSkippingThoseThatMakeNoFilter)
{
    using Make = std::unique_ptr<CFilterParams> (*)();
    const std::vector<std::vector<Make>> orders = {
        {CfBlur, CfThreshold},
        {CfThreshold, CfMutedInvert, CfBlur},
    };
    std::vector<std::vector<BYTE>> results;
    for (const auto& order : orders) {
        CCompositeFilterParams composite;
        std::vector<const CFilterParams*> steps;
        for (Make make : order) {
            composite.AddParams(make());
            steps.push_back(composite.GetParams(composite.GetParamsCount() - 1));
        }
        const std::unique_ptr<CEffectFilter> filter = composite.CreateFilter();
        ASSERT_TRUE(filter);
        // Through the block protocol over the whole picture, as the commands run it.
        auto input = CfPicture();
        auto output = CfPicture();
        FilterParamBlock block;
        block.input = input.get();
        block.output = output.get();
        EXPECT_EQ(filter->Apply(block), CEffectFilter::kDone);
        EXPECT_EQ(CfBytes(*output), CfOneAfterAnother(steps)) << order.size() << " members";
        results.push_back(CfBytes(*output));
    }
    EXPECT_NE(results[0], results[1]) << "the order of the members matters";
}
