#include "platform/raster/BlendRow8.h"

#include "platform/raster/BlendMode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

constexpr int kBlockPixels = 64;

// Copies n pixels; a whole block with a copy of fixed size, which compiles to vector moves.
[[gnu::always_inline]] inline void CopyWords(void* to, const void* from, int n)
{
    if (n == kBlockPixels)
        std::memcpy(to, from, kBlockPixels * 4);
    else
        std::memcpy(to, from, size_t(n) * 4);
}

// A block of pixels by channel, 0..1.
struct ChannelBlock {
    float c[3][kBlockPixels];
    float a[kBlockPixels];
};

[[gnu::always_inline]] inline void LoadBlock(const BYTE* pixels, int n, std::uint32_t* words, ChannelBlock& out)
{
    CopyWords(words, pixels, n);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t v = words[i];
        out.c[0][i] = float(v & 255) / 255.0f;
        out.c[1][i] = float((v >> 8) & 255) / 255.0f;
        out.c[2][i] = float((v >> 16) & 255) / 255.0f;
        out.a[i] = float(v >> 24) / 255.0f;
    }
}

// std::clamp to 0..1, written so that it compiles to vector minimum and maximum.
[[gnu::always_inline]] inline std::uint32_t ToByte(float v)
{
    const float low = v < 0.0f ? 0.0f : v;
    const float clamped = 1.0f < low ? 1.0f : low;
    return std::uint32_t(std::int32_t(clamped * 255.0f + 0.5f)); // the value fits either type
}

// One block: the pixels that take part (weight and source alpha above 0) get the composite,
// the others keep their bytes.
template <BlendFormula::Separable Blend>
[[gnu::always_inline]] inline void BlendBlock(const BYTE* source, BYTE* target, const float* coverage, float opacity, int n)
{
    ChannelBlock s, t;
    std::uint32_t sourceWords[kBlockPixels], targetWords[kBlockPixels];
    float weights[kBlockPixels];
    LoadBlock(source, n, sourceWords, s);
    LoadBlock(target, n, targetWords, t);
    if (coverage)
        for (int i = 0; i < n; ++i) weights[i] = coverage[i] * opacity;
    else
        std::fill(weights, weights + n, 1.0f * opacity);
    for (int i = 0; i < n; ++i) {
        const float weight = weights[i];
        const float as = s.a[i] * weight;
        const float ab = t.a[i];
        const float alphaOut = as + ab * (1 - as);
        const float scale = 1 / alphaOut;
        const float onlySource = as * (1 - ab) * scale, both = as * ab * scale, onlyTarget = (1 - as) * ab * scale;
        const auto channel = [&](int c) {
            const float cb = t.c[c][i], cs = s.c[c][i];
            return ToByte(onlySource * cs + both * Blend(cb, cs) + onlyTarget * cb);
        };
        const std::uint32_t word = channel(0) | channel(1) << 8 | channel(2) << 16 | ToByte(alphaOut) << 24;
        targetWords[i] = (weight > 0) & (as > 0) ? word : targetWords[i];
    }
    CopyWords(target, targetWords, n);
}

template <BlendFormula::Separable Blend>
[[gnu::target_clones("avx512f", "avx2", "default")]] void BlendRow(const BYTE* source, BYTE* target,
                                                                  const float* coverage, float opacity, int count)
{
    for (int done = 0; done < count; done += kBlockPixels) {
        const int n = std::min(kBlockPixels, count - done);
        BlendBlock<Blend>(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity, n);
    }
}

// One block of the integer Normal blend. Quotients of the exact integer sums are taken in
// double precision: every sum stays below 2^53 and every divisor below 2^24, so a quotient
// that is not an integer lies at least 2^-24 below the next one, far more than a double
// division's rounding of a value below 256; truncating gives the integer quotient.
[[gnu::always_inline]] inline void BlendNormalBlock(const BYTE* source, BYTE* target, const float* coverage,
                                                    std::uint32_t opacity, int n)
{
    std::uint32_t s[kBlockPixels], d[kBlockPixels], weight[kBlockPixels];
    CopyWords(s, source, n);
    CopyWords(d, target, n);
    if (coverage)
        for (int i = 0; i < n; ++i) weight[i] = std::uint32_t(std::int32_t(float(opacity) * coverage[i] + 0.5f));
    else
        std::fill(weight, weight + n, opacity);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t as = (s[i] >> 24) * weight[i]; // source alpha x 65025
        const std::uint32_t ab = d[i] >> 24;
        // Over a clear target or from an opaque source the colours are the source's.
        const std::uint32_t copied = (s[i] & 0xFFFFFF) | ((as + 127) / 255) << 24;
        const std::uint32_t rest = ab * (65025 - as);   // target alpha share x 65025 x 255
        const std::uint32_t alphaOut = as * 255 + rest; // x 65025 x 255
        const double sourceShare = double(as) * 255.0, targetShare = double(rest), divisor = double(alphaOut);
        const auto channel = [&](int shift) {
            const double sum = double((s[i] >> shift) & 255) * sourceShare + double((d[i] >> shift) & 255) * targetShare +
                               double(alphaOut / 2);
            return std::uint32_t(std::int32_t(sum / divisor)) << shift;
        };
        const std::uint32_t mixed = channel(0) | channel(8) | channel(16) | ((alphaOut + 32512) / 65025) << 24;
        const std::uint32_t blended = as == 65025 || ab == 0 ? copied : mixed;
        d[i] = as == 0 ? d[i] : blended;
    }
    CopyWords(target, d, n);
}

[[gnu::target_clones("avx512f", "avx2", "default")]] void BlendNormalRow(const BYTE* source, BYTE* target,
                                                                        const float* coverage, std::uint32_t opacity,
                                                                        int count)
{
    for (int done = 0; done < count; done += kBlockPixels)
        BlendNormalBlock(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity,
                         std::min(kBlockPixels, count - done));
}

struct RowKernel {
    BlendFormula::Separable formula;
    void (*row)(const BYTE*, BYTE*, const float*, float, int);
};

template <BlendFormula::Separable Blend>
constexpr RowKernel KernelOf()
{
    return {Blend, BlendRow<Blend>};
}

namespace F = BlendFormula;
constexpr RowKernel kKernels[] = {
    KernelOf<F::Normal>(),      KernelOf<F::Multiply>(),    KernelOf<F::Screen>(),     KernelOf<F::Overlay>(),
    KernelOf<F::Darken>(),      KernelOf<F::Lighten>(),     KernelOf<F::ColourDodge>(), KernelOf<F::ColourBurn>(),
    KernelOf<F::HardLight>(),   KernelOf<F::SoftLight>(),   KernelOf<F::Difference>(), KernelOf<F::Exclusion>(),
    KernelOf<F::Add>(),         KernelOf<F::Subtract>(),    KernelOf<F::Invert>(),
};

const RowKernel* KernelFor(BlendFormula::Separable formula)
{
    const auto found = std::find_if(std::begin(kKernels), std::end(kKernels),
                                    [&](const RowKernel& k) { return k.formula == formula; });
    return found == std::end(kKernels) ? nullptr : found;
}

} // namespace

bool HasSeparableRow8(BlendFormula::Separable formula)
{
    return KernelFor(formula) != nullptr;
}

void BlendSeparableRow8(BlendFormula::Separable formula, const BYTE* source, BYTE* target, const float* coverage,
                        float opacity, int count)
{
    KernelFor(formula)->row(source, target, coverage, opacity, count);
}

void BlendNormalRow8(const BYTE* source, BYTE* target, const float* coverage, int opacity, int count)
{
    BlendNormalRow(source, target, coverage, std::uint32_t(std::clamp(opacity, 0, 255)), count);
}
