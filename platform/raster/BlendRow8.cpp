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
__attribute__((target_clones("avx512f", "avx2", "default"))) void BlendRow(const BYTE* source, BYTE* target, const float* coverage, float opacity, int count)
{
    for (int done = 0; done < count; done += kBlockPixels) {
        const int n = std::min(kBlockPixels, count - done);
        BlendBlock<Blend>(source + 4 * done, target + 4 * done, coverage ? coverage + done : nullptr, opacity, n);
    }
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
