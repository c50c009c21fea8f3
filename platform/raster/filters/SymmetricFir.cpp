#include "platform/raster/filters/SymmetricFir.h"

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

[[gnu::target_clones("arch=x86-64-v3", "default")]] void FirLine(const float* in, std::ptrdiff_t step,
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

} // namespace

void SymmetricFir(const float* in, std::ptrdiff_t step, const std::vector<float>& half, float* out, int count)
{
    FirLine(in, step, half.data(), int(half.size()) - 1, out, count);
}

#undef LOAD_X8
#undef STORE_X8
