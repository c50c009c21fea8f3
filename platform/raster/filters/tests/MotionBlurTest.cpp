// Motion blur against the mean of its bilinear samples along the line, worked out in double
// precision, across angles, distances, formats and both kernel versions; tiles and renders in
// place give the same pixels as one render into another bitmap.
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/MotionBlurEffect.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"
#include "platform/raster/tests/EachKernelVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// One blur to try. The distance is in pixels and gives distance + 1 samples, so 0 still takes one
// sample, the pixel itself; the angle is in degrees, counter-clockwise on screen.
struct BlurCase {
    int distance;
    int angle;
};

// Whole-pixel steps, half-pixel steps (an odd distance), steep and shallow slopes, every quadrant.
constexpr BlurCase kCases[] = {{0, 0}, {20, 0}, {21, 0}, {12, 30}, {15, 90}, {9, 135}, {14, 200}, {11, 333}};

// Noise in every sample, alpha included, with some pixels fully transparent.
std::unique_ptr<CRasterMemoryBitmap> Noise(int bpp, int order)
{
    auto picture = MakeBitmap(37, 23, bpp, order);
    const Kernel::PixelLayout layout = picture->GetLayout();
    const unsigned top = layout.bitsPerChannel == 16 ? 65535 : 255;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            for (int c = 0; c < layout.channels; ++c) {
                // The product wraps modulo 2^32, so the same position gives the same noise on each
                // run and a failure can be repeated. Dropping the low four bits and taking the
                // remainder keeps the value in 0..top: sample (0, 0, 0) at 8 bits hashes to
                // 1401181143, which gives 61.
                const unsigned hash = unsigned(x * 73 + y * 151 + c * 29 + 7) * 2654435761u;
                // In row 0 this clears the alpha at columns 0, 11, 22 and 33. Their colour samples
                // keep their noise, so a blur that averaged colour without weighting it by alpha
                // would let it show in the result.
                const bool clear = c == layout.alphaIndex && (x + 2 * y) % 11 == 0;
                SetSample(*picture, x, y, clear ? 0 : hash / 16 % (top + 1), c);
            }
    return picture;
}

// The definition worked out in double: the mean of distance + 1 samples a pixel apart, centred
// on the pixel, bilinear between pixel centres with the edges repeated, colour premultiplied.
std::vector<double> Reference(const Kernel::CBaseBitmap& picture, const BlurCase& blur)
{
    const Kernel::PixelLayout layout = picture.GetLayout();
    const int w = picture.Width(), h = picture.Height(), ch = layout.channels, alpha = layout.alphaIndex;
    const double top = layout.bitsPerChannel == 16 ? 65535 : 255;
    std::vector<double> samples(size_t(w * h * ch));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < ch; ++c) {
                const double v = SampleAt(picture, x, y, c);
                // Colour is weighted by its own pixel's alpha before any averaging: 200 under an
                // alpha of 51 counts as 200 * 51 / 255 = 40. Alpha itself, and layouts without
                // alpha, go in unweighted.
                samples[size_t((y * w + x) * ch + c)] = alpha < 0 || c == alpha ? v : v * SampleAt(picture, x, y, alpha) / top;
            }
    const auto premultiplied = [&](int x, int y, int c) {
        return samples[size_t((std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1)) * ch + c)];
    };
    // Rows run downwards, hence the minus: an angle of 90 gives dy = -1, a line going up.
    const double a = blur.angle * std::numbers::pi / 180, dx = std::cos(a), dy = -std::sin(a);
    std::vector<double> out(size_t(w * h * ch));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<double, 4> sum{};
            for (int i = 0; i <= blur.distance; ++i) {
                // Dividing by 2.0 keeps the half: distance 21 runs from -10.5 to 10.5 in 22
                // samples, while distance 20 runs from -10 to 10 and meets whole pixels at angle
                // 0.
                const double t = i - blur.distance / 2.0;
                const double px = x + t * dx, py = y + t * dy;
                // The small addition stops a coordinate that rounding left just under a whole
                // number from falling to the pixel before. A px of 4.9999999999 gives x0 = 5; its
                // fraction would then be slightly negative, so the next line raises it to 0.
                const int x0 = int(std::floor(px + 1e-9)), y0 = int(std::floor(py + 1e-9));
                const double fx = std::max(px - x0, 0.0), fy = std::max(py - y0, 0.0);
                for (int c = 0; c < ch; ++c)
                    sum[size_t(c)] += (premultiplied(x0, y0, c) * (1 - fx) + premultiplied(x0 + 1, y0, c) * fx) * (1 - fy) +
                                      (premultiplied(x0, y0 + 1, c) * (1 - fx) + premultiplied(x0 + 1, y0 + 1, c) * fx) * fy;
            }
            // Without an alpha channel the pixel counts as opaque. With one, the mean has to be
            // known before the channel loop, because each colour is divided by it.
            const double meanAlpha = alpha < 0 ? top : sum[size_t(alpha)] / (blur.distance + 1);
            for (int c = 0; c < ch; ++c) {
                const double mean = sum[size_t(c)] / (blur.distance + 1);
                double& v = out[size_t((y * w + x) * ch + c)];
                // Undoes the weighting: a weighted mean of 40 under a mean alpha of 51 goes back
                // to 200. Where the mean alpha is 0 there is no colour to recover, and 0 avoids
                // dividing by zero.
                v = alpha < 0 || c == alpha ? mean : meanAlpha > 0 ? mean * top / meanAlpha : 0;
            }
        }
    return out;
}

// Renders with a filter made from the parameters, either in one Apply when tile is 0 or in one Do
// per tile. The caller owns the bitmap returned, and the picture passed in stays as it was, which
// lets the tests reuse it for further cases.
std::unique_ptr<CRasterMemoryBitmap> Blurred(const Kernel::CBaseBitmap& picture, const BlurCase& blur, int tile,
                                             bool inPlace)
{
    CMotionBlurParams params;
    params.m_distance = blur.distance;
    params.m_angle = blur.angle;
    const std::unique_ptr<CEffectFilter> filter = params.CreateFilter();
    auto out = MakeBitmap(picture.Width(), picture.Height(), picture.GetBitsPerPixel(), picture.GetColourOrder());
    // In place, output and input are the same bitmap, so it must hold the picture before the
    // filter runs.
    if (inPlace) out->BitBlt(0, 0, picture.Width(), picture.Height(), &picture, 0, 0);
    FilterParamBlock block;
    block.input = inPlace ? out.get() : const_cast<Kernel::CBaseBitmap*>(&picture); // read only
    block.output = out.get();
    block.renderRect = picture.GetBounds();
    if (tile == 0) {
        EXPECT_EQ(filter->Apply(block), CEffectFilter::kDone);
        return out;
    }
    for (int y = 0; y < picture.Height(); y += tile)
        for (int x = 0; x < picture.Width(); x += tile) {
            // Tiles are not cut to the picture: at 37 by 23 with tiles of 8, the last column spans
            // 32 to 40 and the last row 16 to 24. The filter has to keep within the picture by
            // itself.
            block.rectNow = CRect(x, y, x + tile, y + tile);
            EXPECT_TRUE(filter->Do(block, O2DLtGeneral()));
        }
    return out;
}

// The bool parameter selects the kernel version, so each TEST_P below runs twice, once for false
// and once for true.
class MotionBlurOnEachVersion : public OnEachKernelVersion {};
INSTANTIATE_TEST_SUITE_P(MotionBlur, MotionBlurOnEachVersion, ::testing::Values(false, true), KernelVersionName);

TEST_P(MotionBlurOnEachVersion, EachPixelIsTheMeanOfItsSamplesAlongTheLine)
{
    for (const auto& [bpp, order] : {std::pair{32, int(Kernel::ColourOrder::BGR)}, std::pair{64, int(Kernel::ColourOrder::RGB)},
                                     std::pair{8, int(Kernel::ColourOrder::Grey)}}) {
        const auto picture = Noise(bpp, order);
        const Kernel::PixelLayout layout = picture->GetLayout();
        for (const BlurCase& blur : kCases) {
            const auto got = Blurred(*picture, blur, 0, false);
            const std::vector<double> want = Reference(*picture, blur);
            double worst = 0;
            for (int y = 0; y < picture->Height(); ++y)
                for (int x = 0; x < picture->Width(); ++x) {
                    // Colour under an alpha of less than a level is all rounding.
                    const size_t at = size_t((y * picture->Width() + x) * layout.channels);
                    // Dividing by a tiny alpha magnifies rounding, so colour is compared only from
                    // an alpha of one level up, while alpha is compared everywhere. Distance 0
                    // brings this about at each pixel that Noise made transparent.
                    const bool seen = layout.alphaIndex < 0 || want[at + size_t(layout.alphaIndex)] >= 1;
                    for (int c = 0; c < layout.channels; ++c)
                        if (seen || c == layout.alphaIndex)
                            worst = std::max(worst, std::abs(SampleAt(*got, x, y, c) - want[at + size_t(c)]));
                }
            // The tolerance is one level of the format's own depth, so at 64 bits it is one part
            // in 65535.
            EXPECT_LE(worst, 1.0) << bpp << " bits, distance " << blur.distance << ", angle " << blur.angle;
        }
    }
}

// Compares bytes without tolerance, taking the whole render into a separate bitmap as the
// standard. A tile that read pixels already blurred, or sampled differently near its borders,
// would fail here even if it stayed within a level of the reference.
TEST_P(MotionBlurOnEachVersion, TilesAndRendersInPlaceGiveTheWholeRendersPixels)
{
    const auto picture = Noise(32, Kernel::ColourOrder::BGR);
    const size_t bytes = size_t(picture->GetBytesPerScanline()) * size_t(picture->Height());
    for (const BlurCase& blur : kCases) {
        const auto whole = Blurred(*picture, blur, 0, false);
        // Tile 0 in place is a single Apply over its own source; tile 8 goes through Do into a
        // separate bitmap.
        for (const auto& [tile, inPlace] : {std::pair{0, true}, std::pair{8, false}})
            EXPECT_EQ(std::memcmp(Blurred(*picture, blur, tile, inPlace)->GetBits(), whole->GetBits(), bytes), 0)
                << "distance " << blur.distance << ", angle " << blur.angle << ", tile " << tile;
    }
}

// At distance 20 the offsets run from -10 to 10, so each of the 21 samples lies on one pixel and
// needs one tap. In doubles the cosine of 90 degrees comes out near 6e-17; taken at face value it
// would split samples between two neighbouring columns.
TEST(MotionBlur, RightAnglesFoldIntoABoxOfWholePixels)
{
    // Sines and cosines of right angles miss 0 by a rounding, which must add no taps.
    for (const int angle : {0, 90, 180, 270}) EXPECT_EQ(MotionBlurTaps(20, angle).size(), 21u) << angle;
}

} // namespace
