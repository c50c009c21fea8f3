/*
 * Turns bitmap rows into alpha-weighted floats for filtering, and the filtered sums back into
 * samples. The constructor decides once whether bytes can be converted directly in memory order,
 * and Read and Write both follow that decision. They have to agree, because the BlendPixel way
 * lays the colours out in the colour model's order, which can differ from memory order.
 */
#include "platform/raster/ResampleRows.h"

#include "platform/raster/EightSamples.h"
#include "platform/raster/TargetClones.h"

#include <algorithm>

namespace {

// The smallest summed alpha whose colour counts, as in the per-pixel resolve.
constexpr float kVisibleAlpha = 1e-7f;

// Filters with negative weights can push a sum below 0 or above 1, hence the clamps. A colour of
// 0.25 at alpha 0.5 resolves to 0.5; at or below the threshold the colour is 0, which also avoids
// dividing by zero.
float ResolvedSample(float value, float alpha, bool isAlpha)
{
    if (isAlpha) return std::clamp(value, 0.0f, 1.0f);
    return alpha > kVisibleAlpha ? std::clamp(value / alpha, 0.0f, 1.0f) : 0.0f;
}

// Pixels of four bytes with alpha last, two at a time, the rest one by one.
ONDIX_TARGET_CLONES("avx2", "default") void ReadDirect(const BYTE* row, int count, int samples, bool hasAlpha,
                                                          float* out)
{
    const int floats = hasAlpha ? samples : samples + 1;
    int i = 0;
    if (samples == 4 && hasAlpha) {
        using namespace EightSamples;
        const Ints alphaOf = {3, 3, 3, 3, 7, 7, 7, 7};
        const Floats isAlpha = {0, 0, 0, 1, 0, 0, 0, 1};
        for (; i + 2 <= count; i += 2) {
            Floats v;
            Load(row + i * 4, v);
            v /= 255.0f;
            const Floats a = __builtin_shuffle(v, alphaOf);
            // The alpha lane is multiplied by 1, or alpha would be squared: a colour of 0.4 at
            // alpha 0.2 becomes 0.08 while alpha stays 0.2.
            const Floats premultiplied = v * (isAlpha > 0 ? 1.0f : a);
            std::memcpy(out + i * 4, &premultiplied, sizeof premultiplied);
        }
    }
    for (; i < count; ++i) {
        const BYTE* p = row + i * samples;
        float* f = out + i * floats;
        const float a = hasAlpha ? float(p[samples - 1]) / 255.0f : 1.0f;
        const int colours = floats - 1;
        for (int c = 0; c < colours; ++c) f[c] = float(p[c]) / 255.0f * a;
        f[colours] = a;
    }
}

ONDIX_TARGET_CLONES("avx2", "default") void WriteDirect(const float* sums, int count, int samples,
                                                           bool hasAlpha, BYTE* row)
{
    const int floats = hasAlpha ? samples : samples + 1;
    int i = 0;
    if (samples == 4 && hasAlpha) {
        using namespace EightSamples;
        const Ints alphaOf = {3, 3, 3, 3, 7, 7, 7, 7};
        const Floats isAlpha = {0, 0, 0, 1, 0, 0, 0, 1}, zero{}, one = zero + 1.0f;
        for (; i + 2 <= count; i += 2) {
            Floats v;
            std::memcpy(&v, sums + i * 4, sizeof v);
            const Floats a = __builtin_shuffle(v, alphaOf);
            Floats r = isAlpha > 0 ? v : v / a;
            r = r < zero ? zero : r > one ? one : r;
            // Where alpha is 0 the division left an infinity or NaN, and NaN passes through the
            // clamp above, so colour lanes without visible alpha are zeroed here.
            r = ((isAlpha > 0) | (a > kVisibleAlpha)) != 0 ? r : zero;
            Store(row + i * 4, __builtin_convertvector(r * 255.0f + 0.5f, Ints));
        }
    }
    for (; i < count; ++i) {
        const float* f = sums + i * floats;
        BYTE* p = row + i * samples;
        // For a format without alpha this is the sum of the tap weights, about 1.
        const float a = f[floats - 1];
        for (int c = 0; c < samples; ++c) {
            const bool isAlpha = hasAlpha && c == samples - 1;
            p[c] = BYTE(ResolvedSample(f[c], a, isAlpha) * 255.0f + 0.5f);
        }
    }
}

} // namespace

namespace {

// Only a's colours are compared, so both formats must already have the same colour model.
bool SameLayout(const CBlendPixelFormat& a, const CBlendPixelFormat& b)
{
    if (a.BytesPerPixel() != b.BytesPerPixel() || a.AlphaIndex() != b.AlphaIndex()) return false;
    for (int i = 0; i < a.GetModel(); ++i)
        if (a.SampleIndex(i) != b.SampleIndex(i)) return false;
    return true;
}

} // namespace

// Both formats are kept by reference and must outlive this object. m_floats is computed from
// m_colours, so m_colours must stay declared before it.
CResampleRows::CResampleRows(const CBlendPixelFormat& source, const CBlendPixelFormat& target)
    : m_source(source), m_target(target),
      m_direct(source.IsEightBit() && source.GetModel() != CBlendPixelFormat::CMYK &&
               (!source.HasAlpha() || source.AlphaIndex() == source.BytesPerPixel() - 1) &&
               SameLayout(source, target)),
      m_samples(source.BytesPerPixel()), m_colours(source.GetModel()), m_floats(m_colours + 1)
{
}

void CResampleRows::Read(const BYTE* row, int count, float* out, std::vector<BlendPixel>& pixels) const
{
    if (m_direct) return ReadDirect(row, count, m_samples, m_source.HasAlpha(), out);
    pixels.resize(size_t(count));
    m_source.LoadRow(row, pixels.data(), count);
    for (const BlendPixel& pixel : pixels) {
        for (int i = 0; i < m_colours; ++i) out[i] = pixel.c[i] * pixel.a;
        out[m_colours] = pixel.a;
        out += m_floats;
    }
}

void CResampleRows::Write(const float* sums, int count, BYTE* row, std::vector<BlendPixel>& pixels) const
{
    if (m_direct) return WriteDirect(sums, count, m_samples, m_target.HasAlpha(), row);
    pixels.resize(size_t(count));
    for (BlendPixel& pixel : pixels) {
        // Colours are divided by the unclamped sum: 0.55 over 1.1 gives 0.5, where the clamped
        // alpha of 1 would give 0.55.
        const float a = sums[m_colours];
        pixel.a = ResolvedSample(a, a, true);
        for (int i = 0; i < m_colours; ++i) pixel.c[i] = ResolvedSample(sums[i], a, false);
        sums += m_floats;
    }
    m_target.StoreRow(pixels.data(), row, count);
}
