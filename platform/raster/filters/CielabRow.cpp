// The AVX2 version repeats RGBToLabRow's arithmetic operation by operation on eight lanes
// (this file is compiled without contraction into fused multiply-adds), so both versions give
// the same floats.
#include "platform/raster/filters/CielabRow.h"

#include "platform/kernel/Colour.h"
#include "platform/kernel/LabTables.h"
#include "platform/raster/TargetClones.h"

#include <cmath>
#include <immintrin.h>

namespace {

// f(t) of eight lanes: t clamped to the curve's range, interpolated between its two steps.
[[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline __m256 CurveAt(const float* curve, __m256 t)
{
    using namespace Kernel::LabTables;
    const __m256 at =
        _mm256_mul_ps(_mm256_min_ps(_mm256_max_ps(t, _mm256_setzero_ps()), _mm256_set1_ps(kCurveTop)), _mm256_set1_ps(kCurveScale));
    const __m256i step = _mm256_min_epi32(_mm256_cvttps_epi32(at), _mm256_set1_epi32(kCurveSteps));
    const __m256 frac = _mm256_sub_ps(at, _mm256_cvtepi32_ps(step));
    const __m256 low = _mm256_i32gather_ps(curve, step, 4);
    const __m256 high = _mm256_i32gather_ps(curve + 1, step, 4);
    return _mm256_add_ps(low, _mm256_mul_ps(_mm256_sub_ps(high, low), frac));
}

// One row of the XYZ matrix applied to linear red, green and blue, summed left to right.
[[gnu::target("arch=x86-64-v3"), gnu::always_inline]] inline __m256 MatrixRow(const float* row, __m256 r, __m256 g, __m256 b)
{
    const __m256 sum = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(row[0]), r), _mm256_mul_ps(_mm256_set1_ps(row[1]), g));
    return _mm256_add_ps(sum, _mm256_mul_ps(_mm256_set1_ps(row[2]), b));
}

[[gnu::target("arch=x86-64-v3")]] int CielabRowV3(const BYTE* pixels, int count, float* l, float* a, float* b)
{
    using namespace Kernel::LabTables;
    const float* lin = LinearSrgb();
    const float* curve = Curve();
    const __m256i byte = _mm256_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i bgra = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 4 * std::ptrdiff_t(i)));
        const __m256 bl = _mm256_i32gather_ps(lin, _mm256_and_si256(bgra, byte), 4);
        const __m256 g = _mm256_i32gather_ps(lin, _mm256_and_si256(_mm256_srli_epi32(bgra, 8), byte), 4);
        const __m256 r = _mm256_i32gather_ps(lin, _mm256_and_si256(_mm256_srli_epi32(bgra, 16), byte), 4);
        const __m256 fx = CurveAt(curve, MatrixRow(kRowX, r, g, bl));
        const __m256 fy = CurveAt(curve, MatrixRow(kRowY, r, g, bl));
        const __m256 fz = CurveAt(curve, MatrixRow(kRowZ, r, g, bl));
        _mm256_storeu_ps(l + i, _mm256_sub_ps(_mm256_mul_ps(_mm256_set1_ps(116.0f), fy), _mm256_set1_ps(16.0f)));
        _mm256_storeu_ps(a + i, _mm256_mul_ps(_mm256_set1_ps(500.0f), _mm256_sub_ps(fx, fy)));
        _mm256_storeu_ps(b + i, _mm256_mul_ps(_mm256_set1_ps(200.0f), _mm256_sub_ps(fy, fz)));
    }
    return i;
}

// The least float at or above a bound and the greatest at or below one, so that comparing a
// float with them answers as comparing it with the bound would.
float FloatAtOrAbove(double bound)
{
    const float f = float(bound);
    return double(f) < bound ? std::nextafter(f, INFINITY) : f;
}
float FloatAtOrBelow(double bound)
{
    const float f = float(bound);
    return double(f) > bound ? std::nextafter(f, -INFINITY) : f;
}

} // namespace

void CielabRow(const BYTE* pixels, int count, float* l, float* a, float* b)
{
    const int done = RunsX86_64V3() ? CielabRowV3(pixels, count, l, a, b) : 0;
    Kernel::RGBToLabRow(pixels + 4 * std::ptrdiff_t(done), 4, count - done, l + done, a + done, b + done);
}

ONDIX_TARGET_CLONES("avx2", "default")
void MarkInsideCielabBox(const BYTE* pixels, int count, const float* l, const float* a, const float* b,
                         const CielabBox& box, BYTE* to)
{
    const float lMin = FloatAtOrAbove(box.lMin), lMax = FloatAtOrBelow(box.lMax);
    const float aMin = FloatAtOrAbove(box.aMin), aMax = FloatAtOrBelow(box.aMax);
    const float bMin = FloatAtOrAbove(box.bMin), bMax = FloatAtOrBelow(box.bMax);
    for (int i = 0; i < count; ++i) {
        const bool inside = (pixels[4 * i + 3] != 0) & (l[i] >= lMin) & (l[i] <= lMax) & (a[i] >= aMin) & (a[i] <= aMax) &
                            (b[i] >= bMin) & (b[i] <= bMax);
        to[i] = inside ? BYTE(255) : to[i];
    }
}
