/*
 * Turns decoded rows of the floating-point JPEG XR formats into packed red, green and blue floats.
 * A caller looks up a layout by the format's last byte, then passes it with each row to the
 * converter, which walks the pixels and reads every sample according to the layout's kind.
 * Shared-exponent pixels take a path of their own, because their samples have no meaning one at a
 * time.
 */
#include "src/importexport/filters/JpegXrFloatSamples.h"

#include "src/importexport/filters/JpegXrCodec.h"

#include <cmath>
#include <cstring>

namespace {

// Each last byte stands here once, so the order does not matter. The sample count is what a pixel
// occupies in memory: 0x1B, 0x40, 0x41 and 0x42 are RGB formats but have a fourth, padding sample
// that the stride must include.
constexpr JpegXrFloatLayout kLayouts[] = {
    {0x11, 1, JpegXrFloatLayout::Float32},        // 32bppGrayFloat
    {0x12, 3, JpegXrFloatLayout::Fixed16},        // 48bppRGBFixedPoint
    {0x13, 1, JpegXrFloatLayout::Fixed16},        // 16bppGrayFixedPoint
    {0x18, 3, JpegXrFloatLayout::Fixed32},        // 96bppRGBFixedPoint
    {0x19, 4, JpegXrFloatLayout::Float32},        // 128bppRGBAFloat
    {0x1A, 4, JpegXrFloatLayout::Float32},        // 128bppPRGBAFloat
    {0x1B, 4, JpegXrFloatLayout::Float32},        // 128bppRGBFloat
    {0x1D, 4, JpegXrFloatLayout::Fixed16},        // 64bppRGBAFixedPoint
    {0x40, 4, JpegXrFloatLayout::Fixed16},        // 64bppRGBFixedPoint
    {0x1E, 4, JpegXrFloatLayout::Fixed32},        // 128bppRGBAFixedPoint
    {0x41, 4, JpegXrFloatLayout::Fixed32},        // 128bppRGBFixedPoint
    {0x3A, 4, JpegXrFloatLayout::Half},           // 64bppRGBAHalf
    {0x42, 4, JpegXrFloatLayout::Half},           // 64bppRGBHalf
    {0x3B, 3, JpegXrFloatLayout::Half},           // 48bppRGBHalf
    {0x3D, 4, JpegXrFloatLayout::SharedExponent}, // 32bppRGBE
    {0x3E, 1, JpegXrFloatLayout::Half},           // 16bppGrayHalf
    {0x3F, 1, JpegXrFloatLayout::Fixed32},        // 32bppGrayFixedPoint
};

float FromHalf(std::uint16_t half)
{
    // For 0x3C00 the exponent is 15 and the mantissa 0, which gives 1024 x 2^-10 = 1.0 below.
    const int exponent = (half >> 10) & 0x1F, mantissa = half & 0x3FF;
    const float sign = (half & 0x8000) ? -1.0f : 1.0f;
    // Zero and subnormals have no implied leading bit; the smallest, 0x0001, is 2^-24, and a
    // negative zero keeps its sign.
    if (exponent == 0) return sign * std::ldexp(float(mantissa), -24);
    if (exponent == 31) return mantissa ? NAN : sign * INFINITY;
    return sign * std::ldexp(float(mantissa | 0x400), exponent - 25);
}

template <class T>
T Load(const std::uint8_t* at)
{
    T value;
    // Copied rather than cast, since a row of bytes need not be aligned for T.
    std::memcpy(&value, at, sizeof(T));
    return value;
}

float Sample(JpegXrFloatLayout::Kind kind, const std::uint8_t* at)
{
    switch (kind) {
    case JpegXrFloatLayout::Float32: return Load<float>(at);
    case JpegXrFloatLayout::Half: return FromHalf(Load<std::uint16_t>(at));
    // 13 fraction bits: 0x2000 is 1.0, and the range runs from -4 to just below 4.
    case JpegXrFloatLayout::Fixed16: return float(Load<std::int16_t>(at)) / 8192.0f;
    case JpegXrFloatLayout::Fixed32: return float(double(Load<std::int32_t>(at)) / 16777216.0);
    // Needs the pixel's fourth byte, so JpegXrRowToFloatRgb works it out before it would get here.
    case JpegXrFloatLayout::SharedExponent: break;
    }
    return 0.0f;
}

int SampleBytes(JpegXrFloatLayout::Kind kind)
{
    switch (kind) {
    case JpegXrFloatLayout::Float32:
    case JpegXrFloatLayout::Fixed32: return 4;
    case JpegXrFloatLayout::Half:
    case JpegXrFloatLayout::Fixed16: return 2;
    case JpegXrFloatLayout::SharedExponent: return 1;
    }
    return 1;
}

} // namespace

int JpegXrFloatLayout::PixelBytes() const
{
    return samples * SampleBytes(kind);
}

const JpegXrFloatLayout* FindJpegXrFloatLayout(std::uint8_t lastByte)
{
    for (const JpegXrFloatLayout& layout : kLayouts)
        if (layout.lastByte == lastByte) return &layout;
    return nullptr;
}

bool IsFloatJpegXrFormat(std::uint8_t lastByte)
{
    return FindJpegXrFloatLayout(lastByte) != nullptr;
}

// The rgb buffer needs room for 3 x width floats. Values are not clamped, so negative ones and
// ones above 1.0 come through.
void JpegXrRowToFloatRgb(const JpegXrFloatLayout& layout, const std::uint8_t* row, int width, float* rgb)
{
    const int pixelBytes = layout.PixelBytes(), sampleBytes = SampleBytes(layout.kind);
    for (int x = 0; x < width; ++x, row += pixelBytes, rgb += 3) {
        if (layout.kind == JpegXrFloatLayout::SharedExponent) {
            // Mantissas of red, green and blue over an exponent biased by 128, 8 bits below 1.
            const float scale = row[3] ? std::ldexp(1.0f, int(row[3]) - 136) : 0.0f;
            // An exponent byte of 129 gives a scale of 2^-7, so a mantissa of 128 becomes 1.0; an
            // exponent byte of 0 makes the pixel black whatever its mantissas.
            for (int c = 0; c < 3; ++c) rgb[c] = float(row[c]) * scale;
            continue;
        }
        // Grey reads offset 0 three times; the loop ends before a fourth sample, which drops alpha
        // and padding.
        for (int c = 0; c < 3; ++c) rgb[c] = Sample(layout.kind, row + (layout.samples == 1 ? 0 : c * sampleBytes));
    }
}
