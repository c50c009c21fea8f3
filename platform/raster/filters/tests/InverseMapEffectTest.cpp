// Distortions whose map gives places that are not numbers or lie at infinity.
#include "platform/raster/filters/InverseMapEffect.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"
#include "platform/raster/tests/EachKernelVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Column x % 5: 0 y not a number, 1 x not a number, 2 x infinite, 3 y minus infinity,
// 4 the place itself.
void OddPlaces(float y, float x0, int count, const DistortFrame&, float* fromX, float* fromY)
{
    for (int i = 0; i < count; ++i) {
        const int kind = int(x0 + float(i)) % 5;
        fromX[i] = kind == 1 ? kNaN : kind == 2 ? kInfinity : x0 + float(i);
        fromY[i] = kind == 0 ? kNaN : kind == 3 ? -kInfinity : y;
    }
}

std::unique_ptr<CRasterMemoryBitmap> Render(int undefined, const Kernel::CBaseBitmap& picture, int tile)
{
    auto out = MakeBitmap(picture.Width(), picture.Height(), 32, Kernel::ColourOrder::BGR);
    CInverseMapEffect filter(undefined, OddPlaces);
    FilterParamBlock block;
    block.input = const_cast<Kernel::CBaseBitmap*>(&picture);
    block.output = out.get();
    block.renderRect = picture.GetBounds();
    block.background = 0x336699;
    if (tile == 0) {
        EXPECT_EQ(filter.Apply(block), CEffectFilter::kDone);
        return out;
    }
    for (int y = 0; y < picture.Height(); y += tile)
        for (int x = 0; x < picture.Width(); x += tile) {
            block.rectNow = CRect(x, y, x + tile, y + tile);
            EXPECT_TRUE(filter.Do(block, O2DLtGeneral()));
        }
    return out;
}

// The sampler has a plain version and, for processors with AVX-512, a wide one.
class InverseMapEffectOnEachVersion : public OnEachKernelVersion {};
INSTANTIATE_TEST_SUITE_P(InverseMapEffect, InverseMapEffectOnEachVersion, ::testing::Values(false, true),
                         KernelVersionName);

TEST_P(InverseMapEffectOnEachVersion, PlacesThatAreNotNumbersOrInfiniteAreFilledAndTheRestSampled)
{
    // Opaque noise wider than the sampler's groups, so that whole groups and single pixels mix;
    // tiles of 24 pixels start groups where the whole render does not.
    auto picture = MakeBitmap(70, 5, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            for (int c = 0; c < 4; ++c)
                picture->GetBits(CPoint(x, y))[c] = c == 3 ? 255 : BYTE((x * 37 + y * 101 + c * 59) * 2654435761u >> 24);
    for (int undefined : {DistortWrap, DistortRepeat, DistortBackground, DistortTransparent}) {
        const auto whole = Render(undefined, *picture, 0), tiled = Render(undefined, *picture, 24);
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
                const BYTE* got = whole->GetBits(CPoint(x, y));
                const int kind = x % 5;
                // Clamped to the right edge, or to the top, where places repeat.
                const bool clamped = undefined == DistortRepeat && (kind == 2 || kind == 3);
                if (kind == 4 || clamped) {
                    const CPoint from = kind == 2 ? CPoint(picture->Width() - 1, y) : kind == 3 ? CPoint(x, 0) : CPoint(x, y);
                    EXPECT_EQ(std::memcmp(got, picture->GetBits(from), 4), 0) << undefined << ": " << x << "," << y;
                } else if (kind == 0 || kind == 1 || undefined != DistortBackground) {
                    EXPECT_EQ(got[3], 0) << undefined << ": " << x << "," << y;
                }
                ASSERT_EQ(std::memcmp(got, tiled->GetBits(CPoint(x, y)), 4), 0) << undefined << ": " << x << "," << y;
            }
    }
}

TEST_P(InverseMapEffectOnEachVersion, PlacesThatAreTheirOwnPixelsGiveThePictureBackAndClearPixelsNoColour)
{
    // Every place its own pixel but in the last columns, each at a quarter pixel on: the groups
    // of own places are copied, the rest sampled, and both agree with sampling, which takes a
    // clear pixel's colour to 0. Translucent noise with clear pixels, in whole renders and in
    // tiles that start groups elsewhere, each way of filling.
    constexpr int kWidth = 70, kHeight = 5, kMoved = 60;
    auto picture = MakeBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            BYTE* p = picture->GetBits(CPoint(x, y));
            for (int c = 0; c < 4; ++c) p[c] = BYTE((x * 37 + y * 101 + c * 59) * 2654435761u >> 24);
            if ((x + y) % 7 == 0) p[3] = 0;
        }
    const auto own = [](float y, float x0, int count, const DistortFrame&, float* fromX, float* fromY) {
        for (int i = 0; i < count; ++i) {
            fromX[i] = x0 + float(i) + (x0 + float(i) >= kMoved ? 0.25f : 0.0f);
            fromY[i] = y;
        }
    };
    for (int undefined : {DistortWrap, DistortRepeat, DistortBackground, DistortTransparent}) {
        CInverseMapEffect filter(undefined, own);
        auto whole = MakeBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR);
        auto tiled = MakeBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR);
        FilterParamBlock block;
        block.input = picture.get();
        block.output = whole.get();
        ASSERT_EQ(filter.Apply(block), CEffectFilter::kDone);
        block.output = tiled.get();
        block.renderRect = picture->GetBounds();
        for (int x = 0; x < kWidth; x += 24) {
            block.rectNow = CRect(x, 0, std::min(x + 24, kWidth), kHeight);
            ASSERT_TRUE(filter.Do(block, O2DLtGeneral()));
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kMoved; ++x) {
                const BYTE* from = picture->GetBits(CPoint(x, y));
                const BYTE expected[4] = {BYTE(from[3] ? from[0] : 0), BYTE(from[3] ? from[1] : 0),
                                          BYTE(from[3] ? from[2] : 0), from[3]};
                EXPECT_EQ(std::memcmp(whole->GetBits(CPoint(x, y)), expected, 4), 0) << undefined << ": " << x << "," << y;
            }
        for (int y = 0; y < kHeight; ++y)
            ASSERT_EQ(std::memcmp(whole->GetBits(CPoint(0, y)), tiled->GetBits(CPoint(0, y)), 4 * kWidth), 0)
                << undefined << ": row " << y;
    }
}

TEST_P(InverseMapEffectOnEachVersion, PlacesOnTheFramesEdgeAreSampledAndThoseJustBeyondItFilled)
{
    // One group of 16 lanes a row, every lane at its own place but lane 5, which is at the row's
    // case: on an edge (half a pixel out, sampled as the edge pixel) or the next float beyond it.
    constexpr int kWidth = 16, kHeight = 8, kLane = 5;
    struct Case {
        float x, y;
        bool sampled;
        CPoint from;
    };
    const Case cases[kHeight] = {
        {-0.5f, 2, true, CPoint(0, 2)},
        {std::nextafter(-0.5f, -1.0f), 2, false, {}},
        {kWidth - 0.5f, 2, true, CPoint(kWidth - 1, 2)},
        {std::nextafter(kWidth - 0.5f, float(kWidth)), 2, false, {}},
        {3, -0.5f, true, CPoint(3, 0)},
        {3, std::nextafter(-0.5f, -1.0f), false, {}},
        {3, kHeight - 0.5f, true, CPoint(3, kHeight - 1)},
        {3, std::nextafter(kHeight - 0.5f, float(kHeight)), false, {}},
    };
    auto picture = MakeBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 4; ++c) picture->GetBits(CPoint(x, y))[c] = c == 3 ? 255 : BYTE(x * 16 + y * 2 + c);
    // Marked, so that a lane left unwritten does not pass for a transparent fill.
    auto out = MakeBitmap(kWidth, kHeight, 32, Kernel::ColourOrder::BGR);
    std::memset(out->GetBits(), 0x5a, std::size_t(out->GetBytesPerScanline()) * kHeight);
    CInverseMapEffect filter(DistortTransparent,
                             [&](float y, float x0, int count, const DistortFrame&, float* fromX, float* fromY) {
        for (int i = 0; i < count; ++i) {
            const bool odd = int(x0) + i == kLane;
            fromX[i] = odd ? cases[int(y)].x : x0 + float(i);
            fromY[i] = odd ? cases[int(y)].y : y;
        }
    });
    FilterParamBlock block;
    block.input = picture.get();
    block.output = out.get();
    ASSERT_EQ(filter.Apply(block), CEffectFilter::kDone);
    for (int y = 0; y < kHeight; ++y) {
        const BYTE* got = out->GetBits(CPoint(kLane, y));
        const BYTE none[4] = {};
        EXPECT_EQ(std::memcmp(got, cases[y].sampled ? picture->GetBits(cases[y].from) : none, 4), 0) << "case " << y;
        EXPECT_EQ(std::memcmp(out->GetBits(CPoint(0, y)), picture->GetBits(CPoint(0, y)), 4), 0) << "case " << y;
    }
}

} // namespace
