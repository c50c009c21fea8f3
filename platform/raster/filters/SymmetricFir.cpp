#include "platform/raster/filters/SymmetricFir.h"

#include "platform/raster/TargetClones.h"

#include <cstring>

namespace {

using FloatX8 = float __attribute__((vector_size(32)));

// Unaligned loads and stores, as macros: a function passing 32-byte vectors by value would
// change its calling convention between the AVX and the plain build.
#define LOAD_X8(p) ({ FloatX8 v_; std::memcpy(&v_, (p), sizeof v_); v_; })
#define STORE_X8(p, v) std::memcpy((p), &(v), sizeof(FloatX8))

// Blocks of 32 floats of out (four accumulators in registers while the taps run), then of 8.
[[gnu::always_inline]] inline void FirBlock32(const float* centre, std::ptrdiff_t step, const float* half, int r,
                                              float* out)
{
    FloatX8 s0 = half[0] * LOAD_X8(centre), s1 = half[0] * LOAD_X8(centre + 8);
    FloatX8 s2 = half[0] * LOAD_X8(centre + 16), s3 = half[0] * LOAD_X8(centre + 24);
    const float* before = centre;
    const float* after = centre;
    for (int k = 1; k <= r; ++k) {
        before -= step;
        after += step;
        const float w = half[k];
        s0 += w * (LOAD_X8(before) + LOAD_X8(after));
        s1 += w * (LOAD_X8(before + 8) + LOAD_X8(after + 8));
        s2 += w * (LOAD_X8(before + 16) + LOAD_X8(after + 16));
        s3 += w * (LOAD_X8(before + 24) + LOAD_X8(after + 24));
    }
    STORE_X8(out, s0);
    STORE_X8(out + 8, s1);
    STORE_X8(out + 16, s2);
    STORE_X8(out + 24, s3);
}

[[gnu::always_inline]] inline void FirBlock8(const float* centre, std::ptrdiff_t step, const float* half, int r,
                                             float* out)
{
    FloatX8 s0 = half[0] * LOAD_X8(centre);
    for (int k = 1; k <= r; ++k) s0 += half[k] * (LOAD_X8(centre - k * step) + LOAD_X8(centre + k * step));
    STORE_X8(out, s0);
}

ONDIX_TARGET_CLONES("arch=x86-64-v3", "default") void FirLine(const float* in, std::ptrdiff_t step,
                                                                   const float* half, int r, float* out, int count)
{
    const float* centre = in + r * step;
    int j = 0;
    for (; j + 32 <= count; j += 32) FirBlock32(centre + j, step, half, r, out + j);
    for (; j + 8 <= count; j += 8) FirBlock8(centre + j, step, half, r, out + j);
    for (; j < count; ++j) {
        float sum = half[0] * centre[j];
        for (int k = 1; k <= r; ++k) sum += half[k] * (centre[j - k * step] + centre[j + k * step]);
        out[j] = sum;
    }
}

// Two neighbouring outputs, 16 floats each: at tap k the sample k before the first output and
// the one k after the second are loaded; the first pairs with the previous tap's "after"
// sample (k after the first output), the second with the previous tap's "before" sample.
[[gnu::always_inline]] inline void FirPairBlock16(const float* centre, std::ptrdiff_t step, const float* half, int r,
                                                  float* out0, float* out1)
{
    FloatX8 before0 = LOAD_X8(centre), before1 = LOAD_X8(centre + 8);
    FloatX8 after0 = LOAD_X8(centre + step), after1 = LOAD_X8(centre + step + 8);
    FloatX8 first0 = half[0] * before0, first1 = half[0] * before1;
    FloatX8 second0 = half[0] * after0, second1 = half[0] * after1;
    for (int k = 1; k <= r; ++k) {
        const float w = half[k];
        const float* b = centre - k * step;
        const float* a = centre + (k + 1) * step;
        const FloatX8 b0 = LOAD_X8(b), b1 = LOAD_X8(b + 8), a0 = LOAD_X8(a), a1 = LOAD_X8(a + 8);
        first0 += w * (b0 + after0);
        first1 += w * (b1 + after1);
        second0 += w * (before0 + a0);
        second1 += w * (before1 + a1);
        before0 = b0, before1 = b1, after0 = a0, after1 = a1;
    }
    STORE_X8(out0, first0);
    STORE_X8(out0 + 8, first1);
    STORE_X8(out1, second0);
    STORE_X8(out1 + 8, second1);
}

ONDIX_TARGET_CLONES("arch=x86-64-v3", "default") void FirPairLine(const float* in, std::ptrdiff_t step,
                                                                       const float* half, int r, float* out0,
                                                                       float* out1, int count)
{
    const float* centre = in + r * step;
    int j = 0;
    for (; j + 16 <= count; j += 16) FirPairBlock16(centre + j, step, half, r, out0 + j, out1 + j);
    if (j < count) {
        FirLine(in + j, step, half, r, out0 + j, count - j);
        FirLine(in + step + j, step, half, r, out1 + j, count - j);
    }
}

} // namespace

void SymmetricFirPair(const float* in, std::ptrdiff_t step, const std::vector<float>& half, float* out0, float* out1,
                      int count)
{
    FirPairLine(in, step, half.data(), int(half.size()) - 1, out0, out1, count);
}

void SymmetricFir(const float* in, std::ptrdiff_t step, const std::vector<float>& half, float* out, int count)
{
    FirLine(in, step, half.data(), int(half.size()) - 1, out, count);
}

#undef LOAD_X8
#undef STORE_X8
