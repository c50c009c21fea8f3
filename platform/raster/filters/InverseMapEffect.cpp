#include "platform/raster/filters/InverseMapEffect.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/EightSamples.h"
#include "platform/raster/TargetClones.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/ColourSpace.h"
#include "platform/raster/filters/PictureEffect.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// Where an output pixel's colour comes from.
enum class DistortPlace { Sample, Transparent, Background };

// Resolves a mapped place by the undefined-area choice: a place to sample (wrapped round the
// frame where chosen), or a fill.
[[gnu::always_inline]] inline DistortPlace ResolvePlace(int undefined, const DistortFrame& f, float& x, float& y)
{
    // A place with a coordinate that is not a number is undefined, and so is an infinite one
    // where places wrap (it can be clamped to an edge, but not wrapped).
    const bool defined = undefined == DistortWrap ? std::isfinite(x) && std::isfinite(y)
                                                  : !std::isnan(x) && !std::isnan(y);
    if (defined && x >= -0.5f && x <= f.width - 0.5f && y >= -0.5f && y <= f.height - 0.5f) return DistortPlace::Sample;
    if (defined && undefined == DistortWrap) {
        x = DistortWrapped(x, f.width);
        y = DistortWrapped(y, f.height);
        return DistortPlace::Sample;
    }
    if (defined && undefined == DistortRepeat) return DistortPlace::Sample;
    return undefined == DistortTransparent || !defined ? DistortPlace::Transparent : DistortPlace::Background;
}

// 8-bit samples with alpha last in four, red first or blue first: read straight from bytes.
bool SampledFromBytes(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int order = bitmap.GetColourOrder();
    return layout.bitsPerChannel == 8 && layout.channels == 4 && layout.alphaIndex == 3 &&
           (order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR);
}

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));
using Byte4 = unsigned char __attribute__((vector_size(4)));
using Byte16 = unsigned char __attribute__((vector_size(16)));
using Floats8 = EightSamples::Floats;
using Ints8 = EightSamples::Ints;

// The frame's pixels as bytes: w x h of them, pixel (x, y) at bits + y × stride + x × 4.
struct ByteFrame {
    const BYTE* bits;
    std::ptrdiff_t stride;
    int w, h;
};

// Two pixels side by side as eight floats: the pixel at p and the one step bytes on (the
// same pixel when step is 0).
[[gnu::always_inline]] inline void LoadPair(const BYTE* p, std::ptrdiff_t step, Floats8& v)
{
    if (step == 4) {
        EightSamples::Load(p, v);
        return;
    }
    BYTE both[8];
    std::memcpy(both, p, 4);
    std::memcpy(both + 4, p, 4);
    EightSamples::Load(both, v);
}

// The pixel of the frame bilinear at (x, y) between pixel centres, edge pixels repeated,
// blended premultiplied; written as bytes. Each corner's colour weighs by its share times its
// alpha and its alpha by its share, so one division a pixel takes the colour back out. The
// two corners of a row go through the vector together, the two rows add, then its halves.
// The corners start at most one pixel before the last column and row, so that a row's two
// are always next to each other in memory (at the last one, the first weighs 0).
[[gnu::always_inline]] inline void SampleBytes(const ByteFrame& frame, float x, float y, BYTE* out)
{
    x = std::clamp(x, 0.0f, float(frame.w - 1));
    y = std::clamp(y, 0.0f, float(frame.h - 1));
    const int x0 = std::min(int(x), std::max(frame.w - 2, 0)), y0 = std::min(int(y), std::max(frame.h - 2, 0));
    const std::ptrdiff_t right = frame.w > 1 ? 4 : 0, down = frame.h > 1 ? frame.stride : 0;
    const float fx = x - float(x0), fy = y - float(y0);
    const BYTE* p = frame.bits + std::ptrdiff_t(y0) * frame.stride + std::ptrdiff_t(x0) * 4;
    Floats8 top, bottom;
    LoadPair(p, right, top);
    LoadPair(p + down, right, bottom);
    const float left = 1 - fx;
    const Floats8 across = {left, left, left, left, fx, fx, fx, fx};
    const Floats8 topShares = across * (1 - fy), bottomShares = across * fy;
    const Ints8 alphaOf = {3, 3, 3, 3, 7, 7, 7, 7};
    const Ints8 isAlpha = {0, 0, 0, -1, 0, 0, 0, -1};
    const Floats8 one = Floats8{} + 1.0f;
    const Floats8 topWeights = topShares * (isAlpha ? one : __builtin_shuffle(top, alphaOf));
    const Floats8 bottomWeights = bottomShares * (isAlpha ? one : __builtin_shuffle(bottom, alphaOf));
    const Floats8 rows = top * topWeights + bottom * bottomWeights;
    const Float4 sum = __builtin_shufflevector(rows, rows, 0, 1, 2, 3) + __builtin_shufflevector(rows, rows, 4, 5, 6, 7);
    const float alpha = sum[3], scale = alpha > 0 ? 1.0f / alpha : 0.0f;
    Float4 v = sum * Float4{scale, scale, scale, 1.0f};
    v = v < 0.0f ? 0.0f : v;
    v = v > 255.0f ? 255.0f : v;
    // The low byte of each whole number, picked in one shuffle.
    const Byte16 whole = Byte16(__builtin_convertvector(v + 0.5f, Int4));
    const Byte4 bytes = __builtin_shufflevector(whole, whole, 0, 4, 8, 12);
    std::memcpy(out, &bytes, sizeof bytes);
}

// Output pixels sampled side by side in the vectors, one lane each.
constexpr int kLanes = 16;
using Floats = float __attribute__((vector_size(4 * kLanes)));
using Ints = int __attribute__((vector_size(4 * kLanes)));
using Bits = unsigned __attribute__((vector_size(4 * kLanes)));

// The vectors of a group's sampling: kLanes lanes, or half as many where the processor's
// vectors are narrower (two halves make a group), so that a half's corners and weights stay
// in registers.
template <int kN> struct LaneVectors;
template <> struct LaneVectors<8> {
    using F = float __attribute__((vector_size(32)));
    using I = int __attribute__((vector_size(32)));
    using L = long long __attribute__((vector_size(32)));
};
template <> struct LaneVectors<16> {
    using F = float __attribute__((vector_size(64)));
    using I = int __attribute__((vector_size(64)));
    using L = long long __attribute__((vector_size(64)));
};

// A sample of each of the lanes' pixels, as floats: bits 8 × shift up of each.
template <class I, class F> [[gnu::always_inline]] inline void ChannelOf(const I& pixels, int shift, F& samples)
{
    samples = __builtin_convertvector((pixels >> shift) & 255, F);
}

// Each lane's premultiplied sums of four corners.
template <class F> struct CornerWeights {
    F topLeft, topRight, bottomLeft, bottomRight;
};
template <class I> struct CornerPixels {
    I topLeft, topRight, bottomLeft, bottomRight;
};
// The sample bits 8 × shift up of the four corners, weighed: the two on the left and the two
// on the right each add first, as in SampleBytes.
template <class I, class F>
[[gnu::always_inline]] inline void WeighedSum(const CornerPixels<I>& pixels, const CornerWeights<F>& w, int shift,
                                              F& sum)
{
    F topLeft, topRight, bottomLeft, bottomRight;
    ChannelOf(pixels.topLeft, shift, topLeft);
    ChannelOf(pixels.topRight, shift, topRight);
    ChannelOf(pixels.bottomLeft, shift, bottomLeft);
    ChannelOf(pixels.bottomRight, shift, bottomRight);
    sum = (topLeft * w.topLeft + bottomLeft * w.bottomLeft) + (topRight * w.topRight + bottomRight * w.bottomRight);
}

// The lanes' whole numbers within 0 … top, by their signs, with no comparisons: a vector
// comparison or choice is taken apart lane by lane in the cloned versions whose vectors are
// narrower than the lanes.
template <class I> [[gnu::always_inline]] inline void ClampBits(I& v, int top)
{
    v &= ~(v >> 31);
    const I over = v - top;
    v -= over & ~(over >> 31);
}

// The same for floats, by their bits: those of a float from +0 up order as the float does, and a
// negative one's are negative.
template <class F> [[gnu::always_inline]] inline void Clamp(F& v, float top)
{
    using I = decltype(v < v);
    I bits = __builtin_bit_cast(I, v);
    ClampBits(bits, __builtin_bit_cast(int, top));
    v = __builtin_bit_cast(F, bits);
}

// v within 0 … 255, rounded, added to pixels bits 8 × shift up.
template <class F, class I> [[gnu::always_inline]] inline void AddByte(F v, int shift, I& pixels)
{
    Clamp(v, 255.0f);
    pixels |= __builtin_convertvector(v + 0.5f, I) << shift;
}

// Output pixels are made in blocks of kBlockHeight rows of kBlockWidth, so that the places a
// block reads from (turned, scaled: anywhere in the frame) stay in the caches while the block is
// written.
constexpr int kBlockWidth = 256, kBlockHeight = 64;
constexpr int kGroups = kBlockWidth / kLanes;

// A run of one row's output pixels: their mapped places (the last one repeated up to a whole
// group of lanes), and for each group sampled in place (all inside the frame, or edges
// repeated) where their corners lie, found ahead of sampling.
struct PlacedRun {
    int count = 0;
    BYTE* out = nullptr;
    float x[kBlockWidth], y[kBlockWidth];
    bool inPlace[kGroups];
    // For each whole group in place, whether its places are its own pixels, which are copied.
    bool own[kGroups];
    // The top-left corner's pixels from the frame's first (counting the rows' whole strides),
    // and the right and lower corners' shares.
    unsigned corner[kBlockWidth];
    float fx[kBlockWidth], fy[kBlockWidth];
};

// Where a group of places in place find their corners: clamped into the frame, the corners
// starting at most one pixel before the last column and row, so that a row's two are always
// next to each other in memory (at the last one, the first weighs 0). Their corners' bytes are
// asked for ahead, so that they have reached the caches when the run is sampled.
[[gnu::always_inline]] inline void PlaceGroup(const ByteFrame& frame, const float* fromX, const float* fromY,
                                              unsigned* corner, float* fx, float* fy)
{
    Floats x, y;
    std::memcpy(&x, fromX, sizeof x);
    std::memcpy(&y, fromY, sizeof y);
    Clamp(x, float(frame.w - 1));
    Clamp(y, float(frame.h - 1));
    Ints x0 = __builtin_convertvector(x, Ints), y0 = __builtin_convertvector(y, Ints);
    ClampBits(x0, frame.w - 2);
    ClampBits(y0, frame.h - 2);
    const Floats right = x - __builtin_convertvector(x0, Floats), down = y - __builtin_convertvector(y0, Floats);
    std::memcpy(fx, &right, sizeof right);
    std::memcpy(fy, &down, sizeof down);
    const Bits corners = __builtin_convertvector(y0, Bits) * unsigned(frame.stride / 4) + __builtin_convertvector(x0, Bits);
    std::memcpy(corner, &corners, sizeof corners);
    for (int i = 0; i < kLanes; ++i) {
        __builtin_prefetch(frame.bits + std::size_t(corner[i]) * 4);
        __builtin_prefetch(frame.bits + std::size_t(corner[i]) * 4 + frame.stride);
    }
}

// A row's two corners of each of kN lanes' pixels as one 8-byte run, parted into left and
// right corners: with 64-byte vectors the runs of the first half and second half of sixteen
// lanes together; with narrower ones, of eight lanes, four runs to a vector.
template <int kN>
[[gnu::always_inline]] inline void CornersOf(const BYTE* bits, const unsigned* corner,
                                             typename LaneVectors<kN>::I& left, typename LaneVectors<kN>::I& right)
{
    using I = typename LaneVectors<kN>::I;
    using L = typename LaneVectors<kN>::L;
    long long runs[kN];
    for (int i = 0; i < kN; ++i) std::memcpy(runs + i, bits + std::size_t(corner[i]) * 4, 8);
    L first, second;
    std::memcpy(&first, runs, sizeof first);
    std::memcpy(&second, runs + kN / 2, sizeof second);
    if constexpr (kN == 16) {
        left = __builtin_shufflevector(I(first), I(second), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
        right = __builtin_shufflevector(I(first), I(second), 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    } else {
        left = __builtin_shufflevector(I(first), I(second), 0, 2, 4, 6, 8, 10, 12, 14);
        right = __builtin_shufflevector(I(first), I(second), 1, 3, 5, 7, 9, 11, 13, 15);
    }
}

// kN output pixels side by side, one lane each, from their placed corners: the same
// arithmetic as SampleBytes lane by lane, so the same bytes.
template <int kN>
[[gnu::always_inline]] inline void SampleLanes(const ByteFrame& frame, const unsigned* corner, const float* right,
                                               const float* down, BYTE* out)
{
    using F = typename LaneVectors<kN>::F;
    using I = typename LaneVectors<kN>::I;
    F fx, fy;
    std::memcpy(&fx, right, sizeof fx);
    std::memcpy(&fy, down, sizeof fy);
    CornerPixels<I> corners;
    CornersOf<kN>(frame.bits, corner, corners.topLeft, corners.topRight);
    CornersOf<kN>(frame.bits + frame.stride, corner, corners.bottomLeft, corners.bottomRight);
    const F zero{}, one = zero + 1.0f, left = one - fx, above = one - fy;
    // The alpha weighs by the shares, the colours by the shares times the alphas.
    const CornerWeights<F> shares{left * above, fx * above, left * fy, fx * fy};
    F alpha;
    WeighedSum(corners, shares, 24, alpha);
    CornerWeights<F> weights;
    ChannelOf(corners.topLeft, 24, weights.topLeft);
    ChannelOf(corners.topRight, 24, weights.topRight);
    ChannelOf(corners.bottomLeft, 24, weights.bottomLeft);
    ChannelOf(corners.bottomRight, 24, weights.bottomRight);
    weights.topLeft = shares.topLeft * weights.topLeft;
    weights.topRight = shares.topRight * weights.topRight;
    weights.bottomLeft = shares.bottomLeft * weights.bottomLeft;
    weights.bottomRight = shares.bottomRight * weights.bottomRight;
    // One over the alpha, or 0 where it is not above 0 (a share turns negative where the float of
    // a frame's last column or row rounds past it, at widths or heights beyond 2^24).
    I alphaBits = __builtin_bit_cast(I, alpha);
    alphaBits &= ~(alphaBits >> 31);
    const I some = (alphaBits | -alphaBits) >> 31;
    const F scale = __builtin_bit_cast(
        F, __builtin_bit_cast(I, one / (alpha + __builtin_bit_cast(F, __builtin_bit_cast(I, one) & ~some))) & some);
    I pixels{};
    AddByte(alpha, 24, pixels);
    for (int shift = 0; shift < 24; shift += 8) {
        F sum;
        WeighedSum(corners, weights, shift, sum);
        AddByte(sum * scale, shift, pixels);
    }
    std::memcpy(out, &pixels, sizeof pixels);
}

// A group of output pixels: all its lanes at once with 64-byte vectors (kWide), else in two
// halves.
template <bool kWide>
[[gnu::always_inline]] inline void SampleGroup(const ByteFrame& frame, const unsigned* corner,
                                               const float* right, const float* down, BYTE* out)
{
    if constexpr (kWide) {
        SampleLanes<kLanes>(frame, corner, right, down, out);
    } else {
        constexpr int kHalf = kLanes / 2;
        SampleLanes<kHalf>(frame, corner, right, down, out);
        SampleLanes<kHalf>(frame, corner + kHalf, right + kHalf, down + kHalf, out + 4 * kHalf);
    }
}

// Whether all the group's places are sampled where they are, edges repeated, with no fill and
// no wrap. Each lane's verdict is the sign bit of whole numbers or of differences, with no
// comparisons: a vector comparison here is taken apart lane by lane in the cloned versions.
[[gnu::always_inline]] inline bool GroupInPlace(const DistortFrame& f, int undefined, const float* fromX,
                                                const float* fromY)
{
    using HalfBits = unsigned __attribute__((vector_size(2 * kLanes)));
    using Bits4 = unsigned __attribute__((vector_size(16)));
    Floats x, y;
    std::memcpy(&x, fromX, sizeof x);
    std::memcpy(&y, fromY, sizeof y);
    // Not a number: all exponent bits set and some fraction bits, above an infinity's bits.
    const unsigned infinity = 0x7f800000, magnitude = 0x7fffffff;
    Bits outside = (infinity - (__builtin_bit_cast(Bits, x) & magnitude)) |
                   (infinity - (__builtin_bit_cast(Bits, y) & magnitude));
    if (undefined != DistortRepeat) {
        // Beyond an edge: a negative distance inside it. A rounded difference keeps the sign
        // of the exact one, and is +0 where they are equal; an infinity's is negative.
        const Floats low = Floats{} - 0.5f;
        outside |= __builtin_bit_cast(Bits, x - low) | __builtin_bit_cast(Bits, (f.width - 0.5f) - x) |
                   __builtin_bit_cast(Bits, y - low) | __builtin_bit_cast(Bits, (f.height - 0.5f) - y);
    }
    const HalfBits eight = __builtin_shufflevector(outside, outside, 0, 1, 2, 3, 4, 5, 6, 7) |
                           __builtin_shufflevector(outside, outside, 8, 9, 10, 11, 12, 13, 14, 15);
    const Bits4 four = __builtin_shufflevector(eight, eight, 0, 1, 2, 3) | __builtin_shufflevector(eight, eight, 4, 5, 6, 7);
    return ((four[0] | four[1] | four[2] | four[3]) >> 31) == 0;
}

// Whether every lane's place is exactly its own pixel, (x + i, y) for lane i: each difference
// is +0 then, and any other (or one that is not a number) has some bit set.
[[gnu::always_inline]] inline bool GroupAtOwnPixels(float x, float y, const float* fromX, const float* fromY)
{
    using Bits4 = unsigned __attribute__((vector_size(16)));
    Floats along, down;
    std::memcpy(&along, fromX, sizeof along);
    std::memcpy(&down, fromY, sizeof down);
    Floats own;
    for (int i = 0; i < kLanes; ++i) own[i] = x + float(i);
    const Bits differ = __builtin_bit_cast(Bits, along - own) | __builtin_bit_cast(Bits, down - y);
    const auto half = __builtin_shufflevector(differ, differ, 0, 1, 2, 3, 4, 5, 6, 7) |
                      __builtin_shufflevector(differ, differ, 8, 9, 10, 11, 12, 13, 14, 15);
    const Bits4 four = __builtin_shufflevector(half, half, 0, 1, 2, 3) | __builtin_shufflevector(half, half, 4, 5, 6, 7);
    return (four[0] | four[1] | four[2] | four[3]) == 0;
}

// A group of pixels whose places are their own, as sampling them gives: each pixel as it is,
// but a clear one's colour is 0.
[[gnu::always_inline]] inline void CopyGroup(const BYTE* from, BYTE* out)
{
    Ints pixels;
    std::memcpy(&pixels, from, sizeof pixels);
    const Ints alpha = Ints(Bits(pixels) >> 24);
    pixels &= (alpha | -alpha) >> 31;
    std::memcpy(out, &pixels, sizeof pixels);
}

// What a band of output rows is made from and written to.
struct ByteBand {
    const DistortRowMap& map;
    const DistortFrame& f;
    const ByteFrame& bytes;
    int undefined;
    const BYTE* background;
    CRect rect;     // the output rectangle, in the output's pixels
    CPoint frameAt; // the frame's top left, in the output's pixels
    Kernel::CBaseBitmap& output;
};

// The places of one run of output pixels, and of the groups sampled in place, where their
// corners lie.
[[gnu::always_inline]] inline void PlaceRun(const ByteBand& band, int y, int x0, int count, PlacedRun& run)
{
    const float frameX = float(band.rect.left + x0 - band.frameAt.x), frameY = float(y - band.frameAt.y);
    band.map(frameY, frameX, count, band.f, run.x, run.y);
    const int padded = (count + kLanes - 1) / kLanes * kLanes;
    std::fill(run.x + count, run.x + padded, run.x[count - 1]);
    std::fill(run.y + count, run.y + padded, run.y[count - 1]);
    run.count = count;
    run.out = band.output.GetBits(CPoint(band.rect.left + x0, y));
    // Groups need two pixels across and down, and every pixel's count in 32 bits.
    const ByteFrame& frame = band.bytes;
    const bool wide = frame.w > 1 && frame.h > 1 && frame.stride % 4 == 0 &&
                      std::size_t(frame.stride / 4) * std::size_t(frame.h) <= std::size_t(UINT_MAX);
    for (int x = 0; x < count; x += kLanes) {
        bool& inPlace = run.inPlace[x / kLanes];
        inPlace = wide && GroupInPlace(band.f, band.undefined, run.x + x, run.y + x);
        bool& own = run.own[x / kLanes];
        // (Places repeated at the edges pass for in place wherever they are: the pixels must be
        // the frame's.)
        const int first = band.rect.left + x0 - band.frameAt.x + x, row = y - band.frameAt.y;
        own = inPlace && count - x >= kLanes && first >= 0 && first + kLanes <= frame.w && row >= 0 && row < frame.h &&
              GroupAtOwnPixels(frameX + float(x), frameY, run.x + x, run.y + x);
        if (own) {
            run.corner[x] = unsigned(row) * unsigned(frame.stride / 4) + unsigned(first);
        } else if (inPlace) {
            PlaceGroup(band.bytes, run.x + x, run.y + x, run.corner + x, run.fx + x, run.fy + x);
        }
    }
}

// One run of output pixels from their places: a group at a time where the group is sampled in
// place, one at a time otherwise.
template <bool kWide>
[[gnu::always_inline]] inline void SampleRun(const ByteBand& band, const PlacedRun& run)
{
    for (int x = 0; x < run.count;) {
        const int end = std::min(x + kLanes, run.count);
        if (run.inPlace[x / kLanes]) {
            BYTE* out = run.out + std::ptrdiff_t(x) * 4;
            if (run.own[x / kLanes]) {
                CopyGroup(band.bytes.bits + std::size_t(run.corner[x]) * 4, out);
            } else if (end - x == kLanes) {
                SampleGroup<kWide>(band.bytes, run.corner + x, run.fx + x, run.fy + x, out);
            } else {
                BYTE group[4 * kLanes];
                SampleGroup<kWide>(band.bytes, run.corner + x, run.fx + x, run.fy + x, group);
                std::copy_n(group, std::ptrdiff_t(end - x) * 4, out);
            }
            x = end;
            continue;
        }
        for (; x < end; ++x) {
            BYTE* pixel = run.out + std::ptrdiff_t(x) * 4;
            float fx = run.x[x], fy = run.y[x];
            switch (ResolvePlace(band.undefined, band.f, fx, fy)) {
            case DistortPlace::Transparent: std::fill_n(pixel, 4, BYTE(0)); break;
            case DistortPlace::Background: std::copy_n(band.background, 4, pixel); break;
            case DistortPlace::Sample: SampleBytes(band.bytes, fx, fy, pixel); break;
            }
        }
    }
}

// The output rows top … bottom − 1, block by block. Each run is placed kAhead runs before it is
// sampled, so that its corners' bytes are on their way into the caches meanwhile.
template <bool kWide>
[[gnu::always_inline]] inline void SampleBandOf(const ByteBand& band, int top, int bottom)
{
    constexpr int kAhead = 2;
    PlacedRun runs[kAhead + 1];
    const int rows = bottom - top, width = band.rect.Width();
    const int total = rows * ((width + kBlockWidth - 1) / kBlockWidth);
    // Run r is the row top + r % rows of the block r / rows.
    for (int run = 0; run < total + kAhead; ++run) {
        if (run < total) {
            const int x0 = run / rows * kBlockWidth;
            PlaceRun(band, top + run % rows, x0, std::min(kBlockWidth, width - x0), runs[run % (kAhead + 1)]);
        }
        if (run >= kAhead) SampleRun<kWide>(band, runs[(run - kAhead) % (kAhead + 1)]);
    }
}

ONDIX_TARGET_CLONES("arch=x86-64-v3", "default")
void SampleBandNarrow(const ByteBand& band, int top, int bottom)
{
    SampleBandOf<false>(band, top, bottom);
}

[[gnu::target("arch=x86-64-v4")]] void SampleBandWide(const ByteBand& band, int top, int bottom)
{
    SampleBandOf<true>(band, top, bottom);
}

// The wide form where the processor has 64-byte vectors.
void SampleBand(const ByteBand& band, int top, int bottom)
{
    (RunsX86_64V4() ? SampleBandWide : SampleBandNarrow)(band, top, bottom);
}

// The float picture form of the same, for the other formats.
std::unique_ptr<CEffectFilter> FloatDistortEffect(int undefined, const DistortRowMap& map)
{
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, true, [=](const CPictureJob& job) {
        const DistortFrame frame{float(job.frame.Width()), float(job.frame.Height()), job.frame.Width() / 2.0f,
                                 job.frame.Height() / 2.0f};
        const std::array<float, 3> background = UnpackRgb(job.background);
        tbb::parallel_for(tbb::blocked_range<int>(0, job.out.height), [&](const tbb::blocked_range<int>& rows) {
            std::vector<float> fromX(size_t(job.out.width)), fromY(size_t(job.out.width));
            for (int y = rows.begin(); y < rows.end(); ++y) {
                map(float(job.target.top - job.frame.top + y), float(job.target.left - job.frame.left), job.out.width,
                    frame, fromX.data(), fromY.data());
                for (int x = 0; x < job.out.width; ++x) {
                    float* out = job.out.At(x, y);
                    float fx = fromX[size_t(x)], fy = fromY[size_t(x)];
                    switch (ResolvePlace(undefined, frame, fx, fy)) {
                    case DistortPlace::Transparent: std::fill_n(out, 4, 0.0f); break;
                    case DistortPlace::Background:
                        std::copy(background.begin(), background.end(), out);
                        out[3] = 1;
                        break;
                    case DistortPlace::Sample:
                        job.in.Sample(fx + float(job.frame.left - job.source.left),
                                      fy + float(job.frame.top - job.source.top), out);
                        break;
                    }
                }
            }
        });
    });
}
} // namespace

float DistortWrapped(float v, float size)
{
    const float w = std::fmod(v, size);
    return w < 0 ? w + size : w;
}

CInverseMapEffect::CInverseMapEffect(int undefined, DistortRowMap map)
    : m_undefined(undefined), m_map(std::move(map)), m_floatPath(FloatDistortEffect(m_undefined, m_map))
{
}

int CInverseMapEffect::GetReach() const
{
    return m_floatPath->GetReach();
}

bool CInverseMapEffect::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return m_floatPath->HandlesFormat(bitmap);
}

bool CInverseMapEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !HandlesFormat(*bitmap)) return false;
    FilterParamBlock block;
    block.output = bitmap;
    block.rectNow = bitmap->GetBounds();
    return Do(block, O2DLtGeneral());
}

std::shared_ptr<const Kernel::CBaseBitmap> CInverseMapEffect::SourceOf(const Kernel::CBaseBitmap& input,
                                                                       const CRect& frame, bool wholeRender) const
{
    const auto copy = [&]() -> std::shared_ptr<const Kernel::CBaseBitmap> {
        auto pixels = std::make_shared<CRasterMemoryBitmap>();
        if (!pixels->Create(frame.Width(), frame.Height(), input.GetBitsPerPixel(), input.GetColourOrder(), 0))
            return nullptr;
        pixels->BitBlt(0, 0, frame.Width(), frame.Height(), &input, frame.left, frame.top);
        return pixels;
    };
    // A render in one piece reads its own copy; pieces of one run share the copy the first took.
    if (wholeRender) return copy();
    std::lock_guard lock(m_sourceLock);
    if (!m_source || m_sourceInput != &input || m_sourceFrame != frame) {
        m_source = copy();
        m_sourceInput = &input;
        m_sourceFrame = frame;
    }
    return m_source;
}

bool CInverseMapEffect::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    if (IsAborting() || !block.output || !HandlesFormat(*block.output)) return false;
    if (!SampledFromBytes(*block.output)) return m_floatPath->Do(block, transform);
    const std::optional<CRenderArea> area = RenderAreaOf(block);
    if (!area) return false;
    if (area->rect.IsRectEmpty()) return true;
    const Kernel::CBaseBitmap* input = area->input;
    const CRect &rect = area->rect, &frame = area->frame;

    // Written in place, the pixels are read from a copy of the frame taken before any is written.
    std::shared_ptr<const Kernel::CBaseBitmap> copy;
    const Kernel::CBaseBitmap* source = input;
    CPoint origin = frame.TopLeft();
    if (input == block.output) {
        copy = SourceOf(*input, frame, rect == frame);
        if (!copy) return false;
        source = copy.get();
        origin = CPoint(0, 0);
    }
    const DistortFrame f{float(frame.Width()), float(frame.Height()), frame.Width() / 2.0f, frame.Height() / 2.0f};
    const ByteFrame bytes{source->GetBits(origin), source->GetBytesPerScanline(), frame.Width(), frame.Height()};
    const BYTE red = BYTE(block.background & 0xFF), green = BYTE((block.background >> 8) & 0xFF),
               blue = BYTE((block.background >> 16) & 0xFF);
    const bool redFirst = block.output->GetColourOrder() == Kernel::ColourOrder::RGB;
    const BYTE background[4] = {redFirst ? red : blue, green, redFirst ? blue : red, 255};
    const ByteBand band{m_map, f, bytes, m_undefined, background, rect, frame.TopLeft(), *block.output};
    tbb::parallel_for(tbb::blocked_range<int>(0, (rect.Height() + kBlockHeight - 1) / kBlockHeight, 1),
                      [&](const tbb::blocked_range<int>& bands) {
        for (int b = bands.begin(); b < bands.end(); ++b) {
            const int top = rect.top + b * kBlockHeight;
            SampleBand(band, top, std::min(int(rect.bottom), top + kBlockHeight));
        }
    });
    return !IsAborting();
}
