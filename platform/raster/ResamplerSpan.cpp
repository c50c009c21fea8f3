// CResampler::SampleSpan. Bilinear and bicubic positions whose taps all lie inside an 8-bit
// source with alpha, written in the same layout, are summed from the bytes: four samples a
// vector, premultiplied by alpha, each tap row filtered across and then the rows down. Other
// pixels and positions near the edge, where the acquirer answers, go through Sample.
#include "platform/raster/Resampler.h"

#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using FloatX4 = float __attribute__((vector_size(16)));
using IntX4 = int __attribute__((vector_size(16)));
using ByteX4 = unsigned char __attribute__((vector_size(4)));
constexpr int kAlpha = 3; // the lane of alpha: the fast path takes formats with alpha last
constexpr FloatX4 kColours = {1, 1, 1, 0}, kAlphaLane = {0, 0, 0, 1};

// The taps of one axis: the first source index and the normalised weights.
template <int Taps> struct AxisTaps {
    int first = 0;
    float w[Taps] = {};
};

inline double CatmullRom(double d)
{
    return d < 1 ? (1.5 * d - 2.5) * d * d + 1 : ((-0.5 * d + 2.5) * d - 4) * d + 2;
}

// The taps at a continuous position when all of them lie in [0, size); false otherwise. Two
// taps are bilinear, four Catmull-Rom.
template <int Taps> inline bool TapsInside(double position, int size, AxisTaps<Taps>& taps)
{
    constexpr int before = Taps / 2 - 1; // taps before the one at or left of the position
    const double c = position - 0.5;
    if (!(c >= before && c < size - Taps / 2)) return false; // also no number
    const int whole = int(c); // c >= 0: truncation is the floor
    const double d = c - whole;
    taps.first = whole - before;
    if constexpr (Taps == 2) {
        taps.w[0] = float(1 - d);
        taps.w[1] = float(d);
    } else {
        const double w[4] = {CatmullRom(1 + d), CatmullRom(d), CatmullRom(1 - d), CatmullRom(2 - d)};
        const double total = w[0] + w[1] + w[2] + w[3];
        for (int i = 0; i < 4; ++i) taps.w[i] = float(w[i] / total);
    }
    return true;
}

// Whether pixels of both formats are four 8-bit samples with alpha last, in one memory order,
// that the blending form takes as they are.
bool SameDirectLayout(const CBlendPixelFormat& a, const CBlendPixelFormat& b)
{
    if (!a.IsEightBit() || !b.IsEightBit() || a.BytesPerPixel() != 4 || b.BytesPerPixel() != 4 || a.AlphaIndex() != kAlpha ||
        a.GetModel() != CBlendPixelFormat::RGB || b.GetModel() != a.GetModel() || b.AlphaIndex() != a.AlphaIndex())
        return false;
    for (int i = 0; i < 3; ++i)
        if (a.SampleIndex(i) != b.SampleIndex(i)) return false;
    return true;
}

// The sum of a row of taps, colours times alpha (in bytes squared) and alpha (in bytes).
template <int Taps> inline FloatX4 PremultipliedRow(const BYTE* pixel, const AxisTaps<Taps>& across)
{
    FloatX4 sum{};
    for (int k = 0; k < Taps; ++k, pixel += 4) {
        ByteX4 bytes;
        std::memcpy(&bytes, pixel, 4);
        const FloatX4 v = __builtin_convertvector(bytes, FloatX4);
        sum += v * (kColours * v[kAlpha] + kAlphaLane) * across.w[k];
    }
    return sum;
}

// Colours back from premultiplied, as Sample resolves them (0 where alpha is about none), and
// every sample clamped, rounded and stored as a byte.
inline void StoreResolved(FloatX4 sum, BYTE* pixel)
{
    const float a = sum[kAlpha];
    FloatX4 out = a > 255e-7f ? sum / a : FloatX4{};
    out = out * kColours + kAlphaLane * a;
    out = out < 0 ? FloatX4{} : out;
    out = out > 255 ? FloatX4{} + 255 : out;
    const ByteX4 bytes = __builtin_convertvector(__builtin_convertvector(out + 0.5f, IntX4), ByteX4);
    std::memcpy(pixel, &bytes, 4);
}

// The span from its bytes where the taps lie inside, through Sample elsewhere.
template <int Taps>
[[gnu::always_inline]] inline void SampleDirect(const CResampler& resampler, const double* xs, const double* ys, int count, BYTE* pixels,
                  const CBlendPixelFormat& format)
{
    const Kernel::CBaseBitmap& source = resampler.Acquirer().Bitmap();
    const int width = source.Width(), height = source.Height();
    const BYTE* bits = source.GetBits();
    const std::ptrdiff_t scanline = source.GetBytesPerScanline();
    AxisTaps<Taps> across, down;
    for (int i = 0; i < count; ++i, pixels += 4) {
        if (!TapsInside(xs[i], width, across) || !TapsInside(ys[i], height, down)) {
            BlendPixel sample;
            resampler.Sample(xs[i], ys[i], sample);
            format.Store(sample, pixels);
            continue;
        }
        const BYTE* row = bits + std::ptrdiff_t(down.first) * scanline + std::ptrdiff_t(across.first) * 4;
        FloatX4 sum{};
        for (int r = 0; r < Taps; ++r, row += scanline) sum += PremultipliedRow(row, across) * down.w[r];
        StoreResolved(sum, pixels);
    }
}

ONDIX_TARGET_CLONES("avx2", "default")
void SampleDirectBilinear(const CResampler& resampler, const double* xs, const double* ys, int count, BYTE* pixels,
                          const CBlendPixelFormat& format)
{
    SampleDirect<2>(resampler, xs, ys, count, pixels, format);
}

ONDIX_TARGET_CLONES("avx2", "default")
void SampleDirectBicubic(const CResampler& resampler, const double* xs, const double* ys, int count, BYTE* pixels,
                         const CBlendPixelFormat& format)
{
    SampleDirect<4>(resampler, xs, ys, count, pixels, format);
}

} // namespace

void CResampler::SampleSpan(const double* xs, const double* ys, int count, BYTE* pixels,
                            const CBlendPixelFormat& format) const
{
    const bool direct = m_acquirer.Bitmap().HasPixels() && SameDirectLayout(m_acquirer.Format(), format);
    if (direct && m_mode == ResampleMode::Bilinear) return SampleDirectBilinear(*this, xs, ys, count, pixels, format);
    if (direct && m_mode == ResampleMode::Bicubic) return SampleDirectBicubic(*this, xs, ys, count, pixels, format);
    const int step = format.BytesPerPixel();
    BlendPixel sample;
    for (int i = 0; i < count; ++i, pixels += step) {
        Sample(xs[i], ys[i], sample);
        format.Store(sample, pixels);
    }
}
