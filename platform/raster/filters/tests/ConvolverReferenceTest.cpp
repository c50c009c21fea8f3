// The blur against a straightforward double-precision Gaussian: every sample within one level,
// at 8 and 16 bits, for odd and degenerate sizes, at the picture's edges, for rectangles moved
// within a bitmap or into another, and on both the kernel's and the recursive filter's path.
#include "FilterTestSupport.h"

#include "platform/raster/filters/BlurDifferenceEffect.h"
#include "platform/raster/filters/Convolver.h"
#include "platform/raster/filters/RecursiveGaussian.h"
#include "platform/raster/tests/EachKernelVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

namespace {

// Flat blocks of random colour and opacity (hard edges, fully transparent and fully opaque
// areas) with a third of the pixels replaced by noise.
void FillBlocksAndNoise(Kernel::CBaseBitmap& b, unsigned seed)
{
    std::mt19937 random(seed);
    const unsigned top = b.GetBitsPerChannel() == 16 ? 65535 : 255;
    const int channels = b.GetLayout().channels;
    std::vector<unsigned> blocks(size_t((b.Width() / 4 + 1) * (b.Height() / 4 + 1) * channels));
    for (unsigned& v : blocks) {
        const unsigned pick = random() % 4;
        v = pick == 0 ? 0 : pick == 1 ? top : unsigned(random() % (top + 1));
    }
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const bool noise = random() % 3 == 0;
            for (int c = 0; c < channels; ++c)
                SetSample(b, x, y,
                          noise ? unsigned(random() % (top + 1))
                                : blocks[size_t(((y / 4) * (b.Width() / 4 + 1) + x / 4) * channels + c)],
                          c);
        }
}

// Every pixel made opaque but in rows [keepTop, keepBottom).
void MakeOpaqueBut(Kernel::CBaseBitmap& b, int keepTop, int keepBottom, int keepLeft = 0, int keepRight = INT_MAX)
{
    const unsigned top = b.GetBitsPerChannel() == 16 ? 65535 : 255;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (y < keepTop || y >= keepBottom || x < keepLeft || x >= keepRight)
                SetSample(b, x, y, top, b.GetLayout().alphaIndex);
}

// The blur of the whole source in doubles: colour premultiplied, the kernel's taps from the
// Gaussian itself, samples beyond the edges 0 or copies of the edge.
class ReferenceBlur {
public:
    ReferenceBlur(const Kernel::CBaseBitmap& source, double radius, double spread, bool extend)
        : m_w(source.Width()), m_h(source.Height()), m_channels(source.GetLayout().channels),
          m_alpha(source.GetLayout().alphaIndex), m_max(source.GetBitsPerChannel() == 16 ? 65535.0 : 255.0)
    {
        const int r = int(std::ceil(radius));
        const double sigma = radius / spread;
        std::vector<double> taps;
        double total = 0;
        for (int k = -r; k <= r; ++k) total += std::exp(-0.5 * k * k / (sigma * sigma));
        for (int k = -r; k <= r; ++k) taps.push_back(std::exp(-0.5 * k * k / (sigma * sigma)) / total);

        m_values.assign(size_t(m_w * m_h * m_channels), 0.0);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                for (int c = 0; c < m_channels; ++c) {
                    const double a = m_alpha >= 0 ? SampleAt(source, x, y, m_alpha) / m_max : 1.0;
                    At(x, y, c) = SampleAt(source, x, y, c) * (c == m_alpha ? 1.0 : a);
                }
        Pass(taps, r, extend, 1, 0);
        Pass(taps, r, extend, 0, 1);
    }

    // The value of sample c of the blurred pixel (x, y), colour divided by alpha again.
    double Value(int x, int y, int c) const
    {
        const double v = m_values[Index(x, y, c)];
        if (m_alpha < 0 || c == m_alpha) return v;
        const double a = m_values[Index(x, y, m_alpha)];
        return a > 0 ? v * m_max / a : 0;
    }
    double Alpha(int x, int y) const { return m_alpha >= 0 ? m_values[Index(x, y, m_alpha)] : m_max; }

private:
    size_t Index(int x, int y, int c) const { return size_t((y * m_w + x) * m_channels + c); }
    double& At(int x, int y, int c) { return m_values[Index(x, y, c)]; }

    void Pass(const std::vector<double>& taps, int r, bool extend, int dx, int dy)
    {
        std::vector<double> out(m_values.size());
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                for (int c = 0; c < m_channels; ++c) {
                    double sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        int sx = x + k * dx, sy = y + k * dy;
                        if (sx < 0 || sy < 0 || sx >= m_w || sy >= m_h) {
                            if (!extend) continue;
                            sx = std::clamp(sx, 0, m_w - 1);
                            sy = std::clamp(sy, 0, m_h - 1);
                        }
                        sum += taps[size_t(k + r)] * m_values[Index(sx, sy, c)];
                    }
                    out[Index(x, y, c)] = sum;
                }
        m_values.swap(out);
    }

    int m_w, m_h, m_channels, m_alpha;
    double m_max;
    std::vector<double> m_values;
};

struct BlurCase {
    const char* name;
    int width, height, bitsPerPixel, order;
    double radius, spread;
    bool extend;
    CRect rect;     // empty: the whole source
    CPoint offset;  // (−1, −1): where the rectangle is
    bool inPlace;   // the destination is the source, else a separate bitmap of the same size
    bool recursive; // which path the blur takes
    // Every alpha 255 but in rows [keepTop, keepBottom) of columns [keepLeft, keepRight) (8-bit
    // pictures of four samples blur the pixels of an opaque neighbourhood in fixed point).
    bool opaque = false;
    int keepTop = 0, keepBottom = 0, keepLeft = 0, keepRight = INT_MAX;
};

const BlurCase kBlurCases[] = {
    {"Rgba8OddSize", 37, 23, 32, Kernel::ColourOrder::BGR, 3, 2, true, {}, {-1, -1}, false, false},
    {"Rgba16ZeroEdges", 37, 23, 64, Kernel::ColourOrder::RGB, 5, 2.5, false, {}, {-1, -1}, false, false},
    {"Grey8OnePixelZeroEdges", 1, 1, 8, Kernel::ColourOrder::Grey, 4, 2, false, {}, {-1, -1}, false, false},
    {"Grey16OnePixelExtended", 1, 1, 16, Kernel::ColourOrder::Grey, 4, 2, true, {}, {-1, -1}, true, false},
    {"GreyAlpha16OneRow", 9, 1, 32, Kernel::ColourOrder::GreyAlpha, 6, 3, true, {}, {-1, -1}, false, false},
    {"Rgb8OneColumn", 1, 17, 24, Kernel::ColourOrder::BGR, 2, 1, false, {}, {-1, -1}, false, false},
    {"CmykAlpha8RectMoved", 13, 11, 40, Kernel::ColourOrder::CMYK, 3, 2, true, {2, 3, 9, 8}, {5, 1}, false, false},
    {"Rgba8InPlaceAtTheCorner", 29, 19, 32, Kernel::ColourOrder::BGR, 4, 2, true, {20, 11, 29, 19}, {-1, -1}, true,
     false},
    {"Rgba8InPlaceMovedAndClipped", 29, 19, 32, Kernel::ColourOrder::BGR, 3, 3, false, {0, 0, 12, 9}, {22, 14}, true,
     false},
    {"Rgba16KernelLongerThanThePicture", 61, 47, 64, Kernel::ColourOrder::BGR, 40, 4, true, {}, {-1, -1}, false,
     false},
    {"Rgba8RecursiveExtended", 61, 47, 32, Kernel::ColourOrder::BGR, 60, 4, true, {}, {-1, -1}, false, true},
    {"Rgba8RecursiveZeroEdgesInPlace", 61, 47, 32, Kernel::ColourOrder::RGB, 60, 4, false, {5, 7, 50, 31}, {-1, -1},
     true, true},
    {"GreyAlpha8RecursiveMoved", 45, 33, 16, Kernel::ColourOrder::GreyAlpha, 60, 4, true, {3, 3, 40, 30}, {0, 0},
     false, true},
    {"Grey8RecursiveOnePixel", 1, 1, 8, Kernel::ColourOrder::Grey, 60, 4, false, {}, {-1, -1}, false, true},
    {"Rgba8OpaqueExtended", 37, 23, 32, Kernel::ColourOrder::BGR, 3, 3, true, {}, {-1, -1}, false, false, true},
    {"Rgba8OpaqueInPlaceMoved", 29, 19, 32, Kernel::ColourOrder::RGB, 6, 2, true, {3, 2, 20, 15}, {9, 4}, true, false,
     true},
    // Zeros beyond the edges are clear: only a rectangle whose blur stays inside is opaque.
    {"Rgba8OpaqueZeroEdges", 37, 23, 32, Kernel::ColourOrder::BGR, 4, 2, false, {}, {-1, -1}, false, false, true},
    {"Rgba8OpaqueZeroEdgesRectInside", 37, 23, 32, Kernel::ColourOrder::BGR, 3, 2, false, {4, 4, 33, 19}, {-1, -1},
     false, false, true},
    // Tall enough for several bands, opaque above and below a run of translucent rows, and a
    // translucent top above opaque rows.
    {"Rgba8OpaqueAroundTranslucentRows", 45, 300, 32, Kernel::ColourOrder::BGR, 6, 3, true, {}, {-1, -1}, false, false,
     true, 140, 170},
    {"Rgba8TranslucentTopInPlace", 45, 300, 32, Kernel::ColourOrder::RGB, 3, 3, false, {0, 0, 45, 290}, {0, 5}, true,
     false, true, 0, 9},
    // Rows whose pixels take both forms: opaque columns on either side of a translucent block.
    {"Rgba8OpaqueAroundATranslucentBlock", 120, 200, 32, Kernel::ColourOrder::BGR, 6, 3, true, {}, {-1, -1}, false,
     false, true, 60, 90, 50, 70},
};

void PrintTo(const BlurCase& c, std::ostream* out) { *out << c.name; }

class ConvolverReference : public testing::TestWithParam<BlurCase> {};

TEST_P(ConvolverReference, EverySampleWithinOneLevelOfTheDoubleBlur)
{
    const BlurCase& t = GetParam();
    auto source = MakeBitmap(t.width, t.height, t.bitsPerPixel, t.order);
    FillBlocksAndNoise(*source, 7);
    if (t.opaque) MakeOpaqueBut(*source, t.keepTop, t.keepBottom, t.keepLeft, t.keepRight);
    auto separate = MakeBitmap(t.width, t.height, t.bitsPerPixel, t.order);
    FillBlocksAndNoise(*separate, 8);
    auto before = MakeBitmap(t.width, t.height, t.bitsPerPixel, t.order);
    Kernel::CBaseBitmap& dest = t.inPlace ? *source : *separate;
    ASSERT_TRUE(before->BitBlt(0, 0, t.width, t.height, &dest, 0, 0));
    const ReferenceBlur reference(*source, t.radius, t.spread, t.extend);

    CConvolver convolver;
    convolver.SetGaussian(t.radius, t.spread);
    convolver.m_mode = t.extend ? CConvolver::EdgeExtend : CConvolver::EdgeZero;
    const double maxValue = t.bitsPerPixel / source->GetLayout().channels == 16 ? 65535 : 255;
    ASSERT_EQ(PreferRecursiveGaussian(convolver.GetKernel(), t.radius / t.spread, float(maxValue)), t.recursive);
    ASSERT_TRUE(convolver.Convolve(source.get(), &dest, t.rect, t.offset));

    const CRect area = t.rect.IsRectEmpty() ? source->GetBounds() : t.rect;
    const CPoint to = t.offset == CPoint(-1, -1) ? area.TopLeft() : t.offset;
    const int alpha = source->GetLayout().alphaIndex;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const int sx = x - to.x + area.left, sy = y - to.y + area.top;
            const bool written = sx >= area.left && sx < area.right && sy >= area.top && sy < area.bottom;
            for (int c = 0; c < source->GetLayout().channels; ++c) {
                const double actual = SampleAt(dest, x, y, c);
                if (!written) {
                    ASSERT_EQ(actual, SampleAt(*before, x, y, c)) << x << "," << y << " channel " << c;
                    continue;
                }
                const double expected = reference.Value(sx, sy, c);
                // The recursive filter's weights differ from the kernel's by a hair, which shifts
                // the colour of nearly transparent pixels more than a level: there the colour is
                // held to one level once weighed by opacity, as it shows when composited.
                const double weight = t.recursive && c != alpha ? reference.Alpha(sx, sy) / maxValue : 1.0;
                ASSERT_LE(std::fabs(actual - expected) * weight, 1.0)
                    << "pixel " << x << "," << y << " channel " << c << ": " << actual << " against " << expected;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvolverReference, testing::ValuesIn(kBlurCases),
                         [](const testing::TestParamInfo<BlurCase>& info) { return info.param.name; });

// An opaque picture's blur in fixed point rounds each product down; the loss is put back as it is
// written, so the picture comes out neither darker nor lighter than the exact blur, for even and
// odd reaches.
TEST(Convolver, AnOpaquePictureBlursNeitherDarkerNorLighter)
{
    // Noise, like a photograph's grain: sums of every fraction of a unit.
    auto source = MakeBitmap(160, 120, 32, Kernel::ColourOrder::BGR);
    std::mt19937 random(5);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            for (int c = 0; c < 4; ++c) SetSample(*source, x, y, c == 3 ? 255 : random() % 256, c);
    for (const double radius : {3.0, 5.0, 6.0}) {
        SCOPED_TRACE(radius);
        CConvolver convolver;
        convolver.SetGaussian(radius, 3);
        convolver.m_mode = CConvolver::EdgeExtend;
        ASSERT_TRUE(convolver.TakesFixedPoint(*source));
        auto out = MakeBitmap(160, 120, 32, Kernel::ColourOrder::BGR);
        ASSERT_TRUE(convolver.Convolve(source.get(), out.get(), CRect(), CPoint(-1, -1)));
        const ReferenceBlur reference(*source, radius, 3, true);
        double sum = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                for (int c = 0; c < 3; ++c) sum += SampleAt(*out, x, y, c) - reference.Value(x, y, c);
        EXPECT_LT(std::fabs(sum / (160 * 120 * 3)), 0.002);
    }
}

// Rows of an opaque neighbourhood blur in fixed point, the others in floats, and the two
// differ by a level here and there: each pixel takes the form of its own neighbourhood, so a
// picture blurred in tiles equals it blurred whole byte for byte, wherever translucent pixels
// stand, at either edge mode.
TEST(Convolver, TilesBlurAsTheWholePictureDoes)
{
    auto source = MakeBitmap(64, 64, 32, Kernel::ColourOrder::BGR);
    FillBlocksAndNoise(*source, 9);
    MakeOpaqueBut(*source, 0, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) SetSample(*source, x, y, 128, 3);
    SetSample(*source, 40, 50, 7, 3);
    for (const bool extend : {true, false}) {
        SCOPED_TRACE(extend);
        CConvolver convolver;
        convolver.SetGaussian(6, 3);
        convolver.m_mode = extend ? CConvolver::EdgeExtend : CConvolver::EdgeZero;
        auto whole = MakeBitmap(64, 64, 32, Kernel::ColourOrder::BGR);
        ASSERT_TRUE(convolver.Convolve(source.get(), whole.get(), CRect(), CPoint(-1, -1)));
        auto tiled = MakeBitmap(64, 64, 32, Kernel::ColourOrder::BGR);
        for (int y = 0; y < 64; y += 16)
            for (int x = 0; x < 64; x += 16)
                ASSERT_TRUE(convolver.Convolve(source.get(), tiled.get(), CRect(x, y, x + 16, y + 16), CPoint(-1, -1)));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(SampleAt(*tiled, x, y, c), SampleAt(*whole, x, y, c)) << x << "," << y << " channel " << c;
    }
}

// The fixed-point combine has a plain version and, for processors with AVX-512, a wide one.
class BlurDifferenceOnEachVersion : public OnEachKernelVersion {};
INSTANTIATE_TEST_SUITE_P(BlurDifference, BlurDifferenceOnEachVersion, ::testing::Values(false, true),
                         KernelVersionName);

TEST_P(BlurDifferenceOnEachVersion, SharpensWithinOneLevelOfTheDoubleBlurWhereverItRuns)
{
    // Unsharp amount 1.5, threshold 10, sigma 2 on 8-bit pixels with alpha (the fixed-point
    // blur combined row by row) and, for comparison, at 16 bits: whole into another bitmap, in
    // place, and one rectangle of a tiled render. Colour is held to a level once weighed by the
    // pixel's opacity; samples whose difference from the blur lies within half a level of the
    // threshold are left out, as either side of it is right. A tall picture is blurred in
    // several bands of rows. Threshold 0 sharpens every sample. Rows of an opaque neighbourhood
    // are combined with one factor for the row: pictures opaque but in a run of rows.
    const struct {
        int bitsPerPixel;
        bool inPlace;
        CRect rect; // empty: the whole picture
        int height = 23;
        int threshold = 10;
        bool opaque = false;
        int keepTop = 0, keepBottom = 0; // with opaque: rows that keep their random alpha
    } cases[] = {{32, false, {}},
                 {32, true, {}},
                 {32, false, {9, 5, 30, 17}},
                 {64, false, {}},
                 {32, false, {}, 300},
                 {32, false, {3, 120, 38, 270}, 300},
                 {32, false, {}, 23, 0},
                 {32, false, {3, 2, 38, 20}, 23, 0},
                 {32, false, {}, 300, 10, true, 140, 170},
                 {32, true, {3, 2, 38, 290}, 300, 0, true, 0, 9},
                 {64, false, {}, 23, 0, true}};
    for (const auto& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.bitsPerPixel << " bits, in place " << t.inPlace << ", " << t.height
                                          << " rows, threshold " << t.threshold << ", opaque " << t.opaque);
        const BlurDifference unsharp{.keep = 1, .gain = 1.5f, .threshold = t.threshold / 255.0f};
        auto source = MakeBitmap(41, t.height, t.bitsPerPixel, Kernel::ColourOrder::BGR);
        FillBlocksAndNoise(*source, 11);
        if (t.opaque) MakeOpaqueBut(*source, t.keepTop, t.keepBottom);
        const ReferenceBlur reference(*source, 6, 3, true);
        auto out = MakeBitmap(41, t.height, t.bitsPerPixel, Kernel::ColourOrder::BGR);
        out->BitBlt(0, 0, 41, t.height, source.get(), 0, 0);
        CBlurDifferenceEffect effect(2, unsharp);
        FilterParamBlock block;
        block.input = t.inPlace ? out.get() : source.get();
        block.output = out.get();
        block.rectNow = t.rect.IsRectEmpty() ? source->GetBounds() : t.rect;
        ASSERT_TRUE(effect.Do(block, O2DLtGeneral()));
        const double top = t.bitsPerPixel == 64 ? 65535 : 255;
        double worst = 0;
        for (int y = block.rectNow.top; y < block.rectNow.bottom; ++y)
            for (int x = block.rectNow.left; x < block.rectNow.right; ++x) {
                ASSERT_EQ(SampleAt(*out, x, y, 3), SampleAt(*source, x, y, 3));
                for (int c = 0; c < 3; ++c) {
                    const double v = SampleAt(*source, x, y, c) / top, blurred = reference.Value(x, y, c) / top;
                    if (t.threshold > 0 && std::fabs(std::fabs(v - blurred) - t.threshold / 255.0) < 0.5 / 255)
                        continue;
                    const double expected = std::clamp(double(unsharp(float(v), float(blurred))), 0.0, 1.0) * 255;
                    const double opacity = SampleAt(*source, x, y, 3) / top;
                    worst = std::max(worst, std::fabs(SampleAt(*out, x, y, c) / top * 255 - expected) * opacity);
                }
            }
        EXPECT_LE(worst, 1.0);
    }
}

TEST_P(BlurDifferenceOnEachVersion, AClearNeighbourhoodLendsNoColourAtEitherDepth)
{
    // A wholly clear picture blurs to nothing, so each hidden colour is combined with a blur of
    // 0: 100 sharpened by gain 1 is 200 (the fixed-point blur's rounding offsets count as none).
    for (const int bitsPerPixel : {32, 64}) {
        SCOPED_TRACE(bitsPerPixel);
        const unsigned top = bitsPerPixel == 64 ? 65535 : 255, hidden = 100 * (top / 255);
        auto picture = MakeBitmap(9, 7, bitsPerPixel, Kernel::ColourOrder::BGR);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                for (int c = 0; c < 3; ++c) SetSample(*picture, x, y, hidden, c);
                SetSample(*picture, x, y, 0, 3);
            }
        CBlurDifferenceEffect effect(2, BlurDifference{.keep = 1, .gain = 1});
        FilterParamBlock block;
        block.output = picture.get();
        block.rectNow = picture->GetBounds();
        ASSERT_TRUE(effect.Do(block, O2DLtGeneral()));
        for (const CPoint at : {CPoint(0, 0), CPoint(4, 3), CPoint(8, 6)})
            for (int c = 0; c < 3; ++c) EXPECT_EQ(SampleAt(*picture, at.x, at.y, c), 2 * hidden) << at.x << "," << at.y;
    }
}

TEST(Convolver, EmptyOrMissingInputs)
{
    auto picture = MakeBitmap(5, 4, 32, Kernel::ColourOrder::BGR);
    FillBlocksAndNoise(*picture, 3);
    auto copy = MakeBitmap(5, 4, 32, Kernel::ColourOrder::BGR);
    copy->BitBlt(0, 0, 5, 4, picture.get(), 0, 0);
    CConvolver convolver;
    convolver.SetGaussian(2, 2);
    // A rectangle beside the source, or a target beside the destination, writes nothing.
    EXPECT_TRUE(convolver.Convolve(picture.get(), picture.get(), CRect(10, 10, 12, 12), CPoint(-1, -1)));
    EXPECT_TRUE(convolver.Convolve(picture.get(), picture.get(), CRect(), CPoint(9, 0)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(SampleAt(*picture, x, y, c), SampleAt(*copy, x, y, c));

    CRasterMemoryBitmap empty;
    EXPECT_FALSE(convolver.Convolve(&empty, picture.get(), CRect(), CPoint(-1, -1)));
    EXPECT_FALSE(convolver.Convolve(picture.get(), &empty, CRect(), CPoint(-1, -1)));
    EXPECT_FALSE(convolver.Convolve(nullptr, picture.get(), CRect(), CPoint(-1, -1)));
    auto grey = MakeBitmap(5, 4, 8, Kernel::ColourOrder::Grey);
    EXPECT_FALSE(convolver.Convolve(picture.get(), grey.get(), CRect(), CPoint(-1, -1)));
}

// Which blurs the recursive filter takes over: long kernels holding nearly all of the Gaussian,
// at 8 bits only (at 16 bits its approximation shows).
TEST(Convolver, RecursiveFilterStandsInOnlyWhereItMatchesTheKernel)
{
    struct Rule {
        double radius, spread;
        float maxValue;
        bool recursive;
    };
    for (const Rule& rule : {Rule{60, 4, 255, true}, Rule{120, 4, 255, true}, Rule{300, 5, 255, true},
                             Rule{60, 3, 255, false},   // the kernel leaves out too much of the Gaussian
                             Rule{60, 2, 255, false},   // far more so
                             Rule{40, 4, 255, false},   // short: the kernel costs less
                             Rule{60, 4, 65535, false}, // 16 bits
                             Rule{0, 4, 255, false}}) {
        CConvolver convolver;
        convolver.SetGaussian(rule.radius, rule.spread);
        EXPECT_EQ(PreferRecursiveGaussian(convolver.GetKernel(), rule.radius / rule.spread, rule.maxValue),
                  rule.recursive)
            << rule.radius << " / " << rule.spread << " up to " << rule.maxValue;
    }
}


TEST(Convolver, OnlyShortKernelsAtEightBitsTakeTheFixedPointBlur)
{
    const auto rgba = MakeBitmap(4, 4, 32, Kernel::ColourOrder::BGR);
    struct Case {
        double radius, spread;
        bool fixedPoint;
    };
    for (const Case& c : {Case{6, 3, true}, Case{40, 4, true},
                          Case{60, 3, false},   // long and not recursive: rounding would eat its tails
                          Case{60, 4, false}}) { // recursive
        CConvolver convolver;
        convolver.SetGaussian(c.radius, c.spread);
        EXPECT_EQ(convolver.TakesFixedPoint(*rgba), c.fixedPoint) << c.radius << " / " << c.spread;
    }
}

} // namespace
