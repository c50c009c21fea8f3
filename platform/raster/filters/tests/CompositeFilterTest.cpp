// The composite filter (Filter Gallery) runs its members' filters one after another, in the
// members' order, skipping members that make no filter.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/CompositeEffectFilter.h"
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

namespace {
// The blur, then the threshold, as one stack.
void AddBlurAndThreshold(CCompositeEffectFilter& stack)
{
    for (const std::unique_ptr<CFilterParams>& params : {CfBlur(), CfThreshold()}) {
        std::unique_ptr<CEffectFilter> filter = params->CreateFilter();
        params->SetIntoFilter(*filter);
        stack.AddFilter(std::move(filter));
    }
}
} // namespace

// A stack under a mask: the effect where the mask is 255, the picture as it was where it is 0;
// a stack that keeps its intermediates holds the picture after each member.
TEST(CompositeFilter, AMaskLimitsTheStackAndIntermediatesFollowEachMember)
{
    CCompositeEffectFilter stack;
    AddBlurAndThreshold(stack);
    Kernel::CPtr<Kernel::CBaseBitmap> mask(MakeBitmap(24, 16, 8).release());
    for (int y = 0; y < 16; ++y)
        for (int x = 12; x < 24; ++x) SetSample(*mask, x, y, 255);
    stack.SetMask(mask);
    CCompositeEffectFilter::Intermediates kept;
    stack.KeepIntermediates(&kept);

    const auto before = CfPicture();
    auto picture = CfPicture();
    ASSERT_TRUE(stack.Do(picture.get()));
    const auto filtered = CfPicture();
    CCompositeEffectFilter unmasked;
    AddBlurAndThreshold(unmasked);
    ASSERT_TRUE(unmasked.Do(filtered.get()));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const Kernel::CBaseBitmap& expected = x < 12 ? *before : *filtered;
            ASSERT_TRUE(std::equal(picture->GetBits(CPoint(x, y)), picture->GetBits(CPoint(x, y)) + 4,
                                   expected.GetBits(CPoint(x, y))))
                << x << "," << y;
        }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(CfBytes(*kept[1]), CfBytes(*filtered)) << "the second is the whole picture after both";
}

// A stack that only polls its progress for a stop passes no percentage on, and ends it only
// when it reports.
TEST(CompositeFilter, ACancelOnlyProgressIsAskedToStopButToldNothing)
{
    struct Recording : CEffectFilterProgress {
        std::vector<int> percents;
        bool stop = false;
        bool IsCancelRequested() override { return stop; }
        bool SetProgress(int percent) override
        {
            percents.push_back(percent);
            return !stop;
        }
    };
    for (const bool cancelOnly : {true, false}) {
        Recording progress;
        CCompositeEffectFilter stack;
        stack.AddFilter(CfBlur()->CreateFilter());
        stack.SetProgress(&progress, cancelOnly);
        auto picture = CfPicture();
        EXPECT_TRUE(stack.Do(picture.get()));
        stack.EndProgress();
        EXPECT_EQ(progress.percents.empty(), cancelOnly) << cancelOnly;
        progress.stop = true;
        EXPECT_FALSE(stack.Do(picture.get())) << cancelOnly;
    }
}

// Rendered from the picture into a bitmap of stale pixels, a stack gives what it gives in place:
// whether its first member renders from its input or not, and with a masked group first.
TEST(CompositeFilter, RenderedFromThePictureItGivesWhatItGivesInPlace)
{
    using Make = std::unique_ptr<CFilterParams> (*)();
    const auto filterOf = [](Make make) {
        const std::unique_ptr<CFilterParams> params = make();
        std::unique_ptr<CEffectFilter> filter = params->CreateFilter();
        params->SetIntoFilter(*filter);
        return filter;
    };
    Kernel::CPtr<Kernel::CBaseBitmap> mask(MakeBitmap(24, 16, 8).release());
    for (int y = 0; y < 16; ++y)
        for (int x = 5; x < 17; ++x) SetSample(*mask, x, y, 255);
    const auto stackOf = [&](const std::vector<Make>& members, bool maskedGroupFirst) {
        auto stack = std::make_unique<CCompositeEffectFilter>();
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0 || !maskedGroupFirst) {
                stack->AddFilter(filterOf(members[i]));
                continue;
            }
            auto group = std::make_unique<CCompositeEffectFilter>();
            group->AddFilter(filterOf(members[i]));
            group->SetMask(mask);
            stack->AddFilter(std::move(group));
        }
        return stack;
    };
    for (const auto& [members, maskedGroupFirst] : {std::pair{std::vector<Make>{CfBlur, CfThreshold}, false},
                                                    std::pair{std::vector<Make>{CfThreshold, CfBlur}, false},
                                                    std::pair{std::vector<Make>{CfBlur, CfBlur, CfBlur}, false},
                                                    std::pair{std::vector<Make>{CfThreshold, CfBlur, CfThreshold, CfBlur}, false},
                                                    std::pair{std::vector<Make>{}, false},
                                                    std::pair{std::vector<Make>{CfBlur, CfThreshold}, true}}) {
        auto inPlace = CfPicture();
        ASSERT_TRUE(stackOf(members, maskedGroupFirst)->Do(inPlace.get()));
        if (!maskedGroupFirst) {
            // Members that read the picture before them take turns between two bitmaps: the
            // stack still gives what its members give run one by one.
            auto oneByOne = CfPicture();
            for (const Make make : members) ASSERT_TRUE(filterOf(make)->Do(oneByOne.get()));
            EXPECT_EQ(CfBytes(*inPlace), CfBytes(*oneByOne)) << members.size() << " members";
        }
        const auto picture = CfPicture();
        auto fresh = MakeBitmap(24, 16, 32, Kernel::ColourOrder::BGR);
        fresh->Clear(0xAB5432CD);
        ASSERT_TRUE(stackOf(members, maskedGroupFirst)->DoFrom(*picture, fresh.get()));
        EXPECT_EQ(CfBytes(*fresh), CfBytes(*inPlace)) << members.size() << " members, masked group " << maskedGroupFirst;
        EXPECT_EQ(CfBytes(*picture), CfBytes(*CfPicture())) << "the picture is only read";
    }
}
