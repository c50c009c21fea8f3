// The effect filters of the colour adjustments: each parameter class's CreateFilter builds a
// per-pixel map (or, for the automatic kinds, a map planned from the whole picture).
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/CurvesEffect.h"
#include "platform/raster/filters/ColourSpace.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/InkPointEffect.h"
#include "platform/raster/filters/LevelsEffect.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PictureKernels.h"
#include "platform/raster/filters/PointEffects.h"
#include "platform/raster/filters/RedEyeDetect.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// An sRGB level (0 to 1) in linear light, and back.
float SrgbToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float LinearToSrgb(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; }

using AdjMap = std::function<void(float*)>;

// Levels on one value: input black and white point, gamma, output black and white (0 to 1).
float AdjLevel(float v, float inBlack, float inWhite, float gamma, float outBlack, float outWhite)
{
    const float span = std::max(inWhite - inBlack, 1e-6f);
    const float t = std::clamp((v - inBlack) / span, 0.0f, 1.0f);
    return outBlack + (outWhite - outBlack) * std::pow(t, 1.0f / std::max(gamma, 0.01f));
}

// Automatic levels and contrast clip this share of the samples at each end of the histogram.
constexpr double kAdjClip = 0.005;
constexpr int kAdjBins = 4096;

// The values below which the clip share of the histogram lies, and above which it lies.
std::array<float, 2> AdjClipPoints(const std::vector<double>& histogram)
{
    double total = 0;
    for (double h : histogram) total += h;
    std::array<float, 2> points{0.0f, 1.0f};
    if (total <= 0) return points;
    double seen = 0;
    for (size_t i = 0; i < histogram.size(); ++i) {
        seen += histogram[i];
        if (seen > total * kAdjClip) {
            points[0] = float(i) / (kAdjBins - 1);
            break;
        }
    }
    seen = 0;
    for (size_t i = histogram.size(); i-- > 0;) {
        seen += histogram[i];
        if (seen > total * kAdjClip) {
            points[1] = float(i) / (kAdjBins - 1);
            break;
        }
    }
    return points;
}

size_t AdjBin(float v)
{
    return size_t(std::lround(std::clamp(v, 0.0f, 1.0f) * (kAdjBins - 1)));
}

// A curve applied alike to the three colour channels through a table of its values at the
// 65536 levels of a 16-bit channel (8-bit levels fall on them too), interpolated between them:
// a lookup per sample in place of the curve's arithmetic.
AdjMap ChannelCurveMap(const std::function<float(float)>& curve)
{
    constexpr int kSteps = 65535;
    auto table = std::make_shared<std::vector<float>>(size_t(kSteps) + 2);
    for (int i = 0; i <= kSteps; ++i) (*table)[size_t(i)] = curve(float(i) / kSteps);
    table->back() = (*table)[kSteps];
    return [table](float* p) {
        const float* t = table->data();
        for (int c = 0; c < 3; ++c) {
            const float at = std::clamp(p[c], 0.0f, 1.0f) * kSteps;
            const auto below = size_t(at);
            p[c] = t[below] + (t[below + 1] - t[below]) * (at - float(below));
        }
    };
}

// Weights of the shadows, midtones and highlights at a lightness.
std::array<float, 3> AdjToneWeights(float l)
{
    return {(1 - l) * (1 - l), 4 * l * (1 - l), l * l};
}

// How much of a colour belongs to each selective-colour range: reds, yellows, greens,
// cyans, blues, magentas, whites, neutrals, blacks.
float AdjRangeWeight(int range, const float* p)
{
    const float r = p[0], g = p[1], b = p[2];
    const float high = std::max({r, g, b}), low = std::min({r, g, b}), middle = r + g + b - high - low;
    switch (range) {
    case 0: return r == high ? high - middle : 0.0f;
    case 1: return b == low ? middle - low : 0.0f;          // yellow: red and green over blue
    case 2: return g == high ? high - middle : 0.0f;
    case 3: return r == low ? middle - low : 0.0f;          // cyan: green and blue over red
    case 4: return b == high ? high - middle : 0.0f;
    case 5: return g == low ? middle - low : 0.0f;          // magenta: red and blue over green
    case 6: return std::max(0.0f, (low - 0.5f) * 2);
    case 7: return 1 - (std::fabs(high - 0.5f) + std::fabs(low - 0.5f));
    default: return std::max(0.0f, (0.5f - high) * 2);
    }
}

float AdjCurvePoint(const Kernel::CSpline& curve, float v)
{
    return float(curve.Evaluate(std::clamp(double(v), 0.0, 1.0)));
}
} // namespace

std::unique_ptr<CEffectFilter> CLevelsParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    if (m_type == FilterType::Levels) {
        // Each colour channel through its table (its own levels, then the master's); a level
        // between two of the table's 256 steps is interpolated between them.
        std::array<std::array<float, 256>, 3> tables;
        const CLevelsEffect effect(*this);
        for (size_t c = 0; c < tables.size(); ++c) {
            const std::array<std::uint8_t, 256> table = effect.CreateTable(int(c) + 1);
            for (size_t v = 0; v < 256; ++v) tables[c][v] = table[v] / 255.0f;
        }
        // The curves' effect maps each pixel alone and reports the histogram it is given.
        return std::make_unique<CCurvesEffect>([tables](float* p) {
            for (size_t c = 0; c < 3; ++c) {
                const float at = std::clamp(p[c], 0.0f, 1.0f) * 255.0f;
                const auto below = size_t(std::min(at, 254.0f));
                const float within = at - float(below);
                p[c] = tables[c][below] + (tables[c][below + 1] - tables[c][below]) * within;
            }
        });
    }
    // Auto Levels stretches each channel between its clip points; Auto Contrast stretches all
    // three between the clip points of their common histogram, so hues stay.
    const bool perChannel = m_type == FilterType::AutoLevels;
    return MakePlannedPointEffect([perChannel](const CFloatPicture& whole) -> AdjMap {
        std::array<std::vector<double>, 3> histograms;
        for (auto& h : histograms) h.assign(kAdjBins, 0.0);
        for (size_t i = 0; i < whole.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) histograms[perChannel ? c : 0][AdjBin(whole.pixels[i + c])] += 1;
        std::array<std::array<float, 2>, 3> points;
        for (size_t c = 0; c < 3; ++c) points[c] = AdjClipPoints(histograms[perChannel ? c : 0]);
        return [points](float* p) {
            for (size_t c = 0; c < 3; ++c) p[c] = AdjLevel(p[c], points[c][0], points[c][1], 1.0f, 0.0f, 1.0f);
        };
    });
}


void CCurvesParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, m_parametric ? kSchemaParametric : kSchemaCurves);
    if (ar.IsLoading() && stored < kSchemaCurves) {
        // The older form: the channel (0 all, 1 to 3 the colour channels) and its one curve.
        int channel = 0;
        OCFF::Serialize(ar, channel);
        Kernel::CSpline curve;
        curve.Serialize(ar);
        Reset();
        m_curves[size_t(std::clamp(channel, 0, 3))] = curve;
        return;
    }
    Schema().SerializeFields(ar, *this, stored);
    for (Kernel::CSpline& curve : m_curves) curve.Serialize(ar);
    if (stored >= kSchemaParametric) OCFF::Serialize(ar, m_parametric);
}

std::unique_ptr<CEffectFilter> CCurvesParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    const auto curves = m_curves;
    return std::make_unique<CCurvesEffect>([curves](float* p) {
        for (size_t c = 0; c < 3; ++c) p[c] = AdjCurvePoint(curves[0], AdjCurvePoint(curves[c + 1], p[c]));
    });
}

std::unique_ptr<CEffectFilter> CColourBalanceParams::CreateFilter() const
{
    std::array<std::array<float, 3>, 3> shift{};
    for (size_t slider = 0; slider < 3; ++slider)
        for (size_t tone = 0; tone < 3; ++tone) shift[slider][tone] = m_values[slider][tone] / 200.0f;
    const bool keep = m_preserveLuminosity;
    return PointEffectFor(*this, [=](float* p) {
        const float luma = Luma(p);
        const auto weights = AdjToneWeights(luma);
        for (size_t c = 0; c < 3; ++c)
            for (size_t tone = 0; tone < 3; ++tone) p[c] += shift[c][tone] * weights[tone];
        ClampRgb(p);
        if (keep) KeepLuma(p, luma);
    });
}

std::unique_ptr<CEffectFilter> CBrightnessContrastParams::CreateFilter() const
{
    if (!m_modern) {
        // Brightness shifts by up to half the range; contrast scales about mid-grey, up to
        // 100 times at +100 and to flat grey at -100; the result clips.
        const float shift = m_brightness / 200.0f;
        const float gain = m_contrast >= 0 ? 1.0f / (1.0f - 0.99f * m_contrast / 100.0f) : 1.0f + m_contrast / 100.0f;
        return PointEffectFor(*this, [=](float* p) {
            for (int c = 0; c < 3; ++c) p[c] = (p[c] + shift - 0.5f) * gain + 0.5f;
            ClampRgb(p);
        });
    }
    // Brightness is a gamma curve that moves mid-grey to 0.2..0.8; contrast an S-curve (a
    // power on each half about mid-grey), steeper in the middle for more, flatter for less.
    // Both keep 0 and 1, so nothing clips.
    const float gamma = std::log(0.5f + 0.3f * m_brightness / 100.0f) / std::log(0.5f);
    const float power = std::pow(3.0f, m_contrast / 100.0f);
    return PointEffectFor(*this, ChannelCurveMap([=](float v) {
        const float level = std::pow(v, gamma);
        return level < 0.5f ? 0.5f * std::pow(2 * level, power) : 1 - 0.5f * std::pow(2 * (1 - level), power);
    }));
}

namespace {
// How much of a hue range's values a hue (in turns) takes: all between the inner bounds,
// falling linearly to none at the outer bounds, none outside.
float HslRangeWeight(float hue, const CHSLParams::Bounds& bounds)
{
    auto forward = [&](int from, float to) {
        const float d = std::fmod(to - float(from) + 360.0f, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    const float at = forward(bounds[0], hue * 360.0f);
    const float innerStart = forward(bounds[0], float(bounds[1]));
    const float innerEnd = forward(bounds[0], float(bounds[2]));
    const float outerEnd = forward(bounds[0], float(bounds[3]));
    if (at > outerEnd) return 0.0f;
    if (at < innerStart) return at / innerStart;
    if (at <= innerEnd) return 1.0f;
    return outerEnd > innerEnd ? (outerEnd - at) / (outerEnd - innerEnd) : 0.0f;
}

// The per-pixel map: every range's values weighted by how much of the range the pixel's hue
// lies in, added to the whole picture's.
std::function<void(float*)> HslMap(const CHSLParams& params)
{
    return [hues = params.m_hue, saturations = params.m_saturation, lightnesses = params.m_lightness,
            bounds = params.m_bounds](float* p) {
        CHslColour hsl = RgbToHsl(p);
        float hue = float(hues[0]), saturation = float(saturations[0]), lightness = float(lightnesses[0]);
        // A grey has no hue, so no range takes it.
        if (hsl.s > 0)
            for (size_t r = 1; r < size_t(CHSLParams::kRanges); ++r) {
                const float weight = HslRangeWeight(hsl.h, bounds[r]);
                hue += weight * float(hues[r]);
                saturation += weight * float(saturations[r]);
                lightness += weight * float(lightnesses[r]);
            }
        saturation = std::clamp(saturation, -100.0f, 100.0f) / 100.0f;
        lightness = std::clamp(lightness, -100.0f, 100.0f) / 100.0f;
        hsl.h += hue / 360.0f;
        hsl.s = saturation >= 0 ? hsl.s + (1 - hsl.s) * saturation * hsl.s : hsl.s * (1 + saturation);
        hsl.l = lightness >= 0 ? hsl.l + (1 - hsl.l) * lightness : hsl.l * (1 + lightness);
        HslToRgb(hsl, p);
    };
}
} // namespace

std::unique_ptr<CEffectFilter> CHSLParams::CreateFilter() const { return PointEffectFor(*this, HslMap(*this)); }

DWORD CHSLParams::AdjustColour(DWORD rgb) const
{
    const std::array<float, 3> unpacked = UnpackRgb(rgb);
    float p[4] = {unpacked[0], unpacked[1], unpacked[2], 1.0f};
    HslMap(*this)(p);
    auto byte = [](float v) { return DWORD(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(p[0]) | byte(p[1]) << 8 | byte(p[2]) << 16;
}

std::unique_ptr<CEffectFilter> ColourizeParams::CreateFilter() const
{
    const float hue = m_hue / 360.0f, saturation = m_saturation / 100.0f, lightness = m_lightness / 100.0f;
    return PointEffectFor(*this, [=](float* p) {
        const float l = Luma(p);
        HslToRgb({hue, saturation, lightness >= 0 ? l + (1 - l) * lightness : l * (1 + lightness)}, p);
    });
}

std::unique_ptr<CEffectFilter> VibranceParams::CreateFilter() const
{
    const float vibrance = m_vibrance / 100.0f, saturation = m_saturation / 100.0f;
    return PointEffectFor(*this, [=](float* p) {
        const float high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
        const float s = high > 0 ? (high - low) / high : 0.0f;
        // Less saturated colours gain more.
        const float gain = (1 + vibrance * (1 - s)) * (1 + saturation);
        const float luma = Luma(p);
        for (int c = 0; c < 3; ++c) p[c] = luma + (p[c] - luma) * gain;
        ClampRgb(p);
    });
}

std::unique_ptr<CEffectFilter> CSelectiveColourParams::CreateFilter() const
{
    std::array<std::array<float, 4>, kRanges> inks{};
    for (size_t range = 0; range < inks.size(); ++range)
        for (size_t ink = 0; ink < 4; ++ink) inks[range][ink] = m_values[range][ink] / 100.0f;
    const bool relative = m_relative;
    return PointEffectFor(*this, [=](float* p) {
        std::array<float, 3> change{};
        for (size_t range = 0; range < inks.size(); ++range) {
            const float weight = std::clamp(AdjRangeWeight(int(range), p), 0.0f, 1.0f);
            if (weight <= 0) continue;
            for (size_t c = 0; c < 3; ++c) {
                // Ink is 1 − value; more ink darkens. Relative changes scale with the ink there.
                const float ink = 1 - p[c];
                for (const float amount : {inks[range][c], inks[range][3]}) change[c] += weight * amount * (relative ? ink : 1.0f);
            }
        }
        for (size_t c = 0; c < 3; ++c) p[c] = 1 - std::clamp(1 - p[c] + change[c], 0.0f, 1.0f);
    });
}

std::unique_ptr<CEffectFilter> CChannelMixerParams::CreateFilter() const
{
    // The pixels are red, green and blue: three sources, the constant in column 3.
    std::array<std::array<float, 4>, 3> rows{};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t source = 0; source < 3; ++source) rows[row][source] = m_values[row][source] / 100.0f;
        rows[row][3] = m_values[row][3] / 200.0f;
    }
    const bool mono = m_monochrome;
    return PointEffectFor(*this, [=](float* p) {
        std::array<float, 3> mixed{};
        for (size_t row = 0; row < 3; ++row)
            mixed[row] = rows[row][0] * p[0] + rows[row][1] * p[1] + rows[row][2] * p[2] + rows[row][3];
        for (size_t c = 0; c < 3; ++c) p[c] = mono ? mixed[0] : mixed[c];
        ClampRgb(p);
    });
}

namespace {
// Cyan, magenta, yellow and black of an ink value (the bytes from low to high).
std::array<float, 4> UnpackInks(DWORD inks)
{
    return {float(inks & 0xFF) / 255, float((inks >> 8) & 0xFF) / 255, float((inks >> 16) & 0xFF) / 255,
            float(inks >> 24) / 255};
}

std::array<float, 3> InksToRgb(const std::array<float, 4>& inks)
{
    const float white = 1 - inks[3];
    return {(1 - inks[0]) * white, (1 - inks[1]) * white, (1 - inks[2]) * white};
}

// The plain separation: black takes what the three colours share.
std::array<float, 4> RgbToInks(const std::array<float, 3>& rgb)
{
    const float black = 1 - std::max({rgb[0], rgb[1], rgb[2]}), white = 1 - black;
    if (white <= 0) return {0, 0, 0, 1};
    return {(white - rgb[0]) / white, (white - rgb[1]) / white, (white - rgb[2]) / white, black};
}
} // namespace

Kernel::CPtr<Kernel::CGradientSolid> CGradientMapParams::InkGradientOf(const Kernel::CGradientSolid& colours)
{
    Kernel::CPtr<Kernel::CGradientSolid> inks(static_cast<Kernel::CGradientSolid*>(colours.Clone()));
    std::vector<Kernel::CGradientStop> cmy, black;
    for (const Kernel::CGradientStop& stop : colours.GetRGBStops().GetStops()) {
        const std::array<float, 4> ink = RgbToInks(UnpackRgb(stop.colour));
        const auto byte = [&](size_t i) { return DWORD(std::lround(ink[i] * 255)); };
        cmy.emplace_back(byte(0) | byte(1) << 8 | byte(2) << 16, stop.position, stop.midpoint);
        black.emplace_back(byte(3), stop.position, stop.midpoint);
    }
    inks->GetRGBStops().Assign(std::move(cmy));
    inks->GetAlphaStops().Assign(std::move(black));
    return inks;
}

std::unique_ptr<CEffectFilter> CGradientMapParams::CreateFilter() const
{
    // The gradient sampled from black to white; each pixel takes the colour of its luminance,
    // on a CMYK picture as inks.
    if (IsMuted() || !m_gradient) return nullptr;
    constexpr int kSteps = 1024;
    std::vector<DWORD> values(kSteps);
    Kernel::CGradientTable table;
    table.SetReverse(m_reverse);
    table.OutputDwords(*m_gradient, values.data(), kSteps);
    std::vector<std::array<float, 3>> colours(kSteps);
    std::vector<std::array<float, 4>> inks(kSteps);
    for (size_t i = 0; i < values.size(); ++i) {
        colours[i] = m_inks ? InksToRgb(UnpackInks(values[i])) : UnpackRgb(values[i]);
        inks[i] = m_inks ? UnpackInks(values[i]) : RgbToInks(colours[i]);
    }
    const auto step = [](const float* rgb) { return size_t(std::lround(std::clamp(Luma(rgb), 0.0f, 1.0f) * (kSteps - 1))); };
    auto picture = MakePointEffect([colours = std::move(colours), step](float* p) {
        const std::array<float, 3>& colour = colours[step(p)];
        for (size_t c = 0; c < 3; ++c) p[c] = colour[c];
    });
    return std::make_unique<CInkPointEffect>(std::move(picture), [inks = std::move(inks), step](float* p, int, int) {
        const std::array<float, 3> rgb = InksToRgb({p[0], p[1], p[2], p[3]});
        const std::array<float, 4>& ink = inks[step(rgb.data())];
        std::copy(ink.begin(), ink.end(), p);
    });
}

std::unique_ptr<CEffectFilter> CPosterizeParams::CreateFilter() const
{
    const float steps = float(std::max(m_levels, 2) - 1);
    return PointEffectFor(*this, [=](float* p) {
        for (int c = 0; c < 3; ++c) p[c] = std::round(std::clamp(p[c], 0.0f, 1.0f) * steps) / steps;
    });
}

namespace {
std::unique_ptr<CEffectFilter> AdjWeightedGrey(const CFilterParams& params, int red, int green, int blue)
{
    const float r = red / 100.0f, g = green / 100.0f, b = blue / 100.0f;
    return PointEffectFor(params, [=](float* p) { p[0] = p[1] = p[2] = std::clamp(r * p[0] + g * p[1] + b * p[2], 0.0f, 1.0f); });
}
} // namespace

std::unique_ptr<CEffectFilter> CBlackAndWhiteFilmParams::CreateFilter() const
{
    // The hues of the seven colours (in turns); a hue between two takes a share of each.
    static constexpr std::array<float, 8> anchors{0.0f, 30 / 360.0f, 60 / 360.0f, 120 / 360.0f,
                                                  180 / 360.0f, 240 / 360.0f, 300 / 360.0f, 1.0f};
    std::array<float, 8> weights{};
    for (size_t i = 0; i < 7; ++i) weights[i] = m_percentages[i] / 100.0f;
    weights[7] = weights[0];
    const bool tint = m_tint;
    const float tintHue = m_tintHue / 360.0f, tintSaturation = m_tintSaturation / 100.0f;
    return PointEffectFor(*this, [=](float* p) {
        const CHslColour hsl = RgbToHsl(p);
        const float low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
        size_t i = 0;
        while (i + 2 < anchors.size() && hsl.h >= anchors[i + 1]) ++i;
        const float t = (hsl.h - anchors[i]) / (anchors[i + 1] - anchors[i]);
        // Greys keep their value; a colour's grey moves with its colour's percentage.
        const float grey = std::clamp(low + (high - low) * (weights[i] + (weights[i + 1] - weights[i]) * t), 0.0f, 1.0f);
        if (tint) HslToRgb({tintHue, tintSaturation, grey}, p);
        else p[0] = p[1] = p[2] = grey;
    });
}

std::unique_ptr<CEffectFilter> CGrayscaleParams::CreateFilter() const
{
    return AdjWeightedGrey(*this, m_red, m_green, m_blue);
}

std::unique_ptr<CEffectFilter> CLensFilterParams::CreateFilter() const
{
    const std::array<float, 3> colour = UnpackRgb(m_colour);
    const float density = m_density / 100.0f;
    const bool keep = m_preserveLuminosity;
    return PointEffectFor(*this, [=](float* p) {
        const float luma = Luma(p);
        // The light through a filter of the colour at the density.
        for (size_t c = 0; c < 3; ++c) p[c] *= 1 - density + density * colour[c];
        if (keep) KeepLuma(p, luma);
    });
}

std::unique_ptr<CEffectFilter> CEqualizeParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    // The colour samples' common histogram, made flat: each value maps to its share of the
    // samples at or below it.
    return MakePlannedPointEffect([](const CFloatPicture& whole) -> AdjMap {
        auto cumulative = std::make_shared<std::vector<float>>(kAdjBins, 0.0f);
        double total = 0;
        std::vector<double> histogram(kAdjBins, 0.0);
        for (size_t i = 0; i < whole.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) histogram[AdjBin(whole.pixels[i + c])] += 1, total += 1;
        double seen = 0;
        for (size_t i = 0; i < histogram.size(); ++i) (*cumulative)[i] = float((seen += histogram[i]) / std::max(total, 1.0));
        return [cumulative](float* p) {
            for (int c = 0; c < 3; ++c) p[c] = (*cumulative)[AdjBin(p[c])];
        };
    });
}

std::unique_ptr<CEffectFilter> CAverageColourParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    return MakePlannedPointEffect([](const CFloatPicture& whole) -> AdjMap {
        // Weighted by alpha, so transparent pixels lend no colour.
        double sum[3] = {}, weight = 0;
        for (size_t i = 0; i < whole.pixels.size(); i += 4) {
            const double a = whole.pixels[i + 3];
            for (size_t c = 0; c < 3; ++c) sum[c] += a * whole.pixels[i + c];
            weight += a;
        }
        std::array<float, 3> mean{};
        for (size_t c = 0; c < 3; ++c) mean[c] = weight > 0 ? float(sum[c] / weight) : 0.0f;
        return [mean](float* p) { std::copy(mean.begin(), mean.end(), p); };
    });
}

std::unique_ptr<CEffectFilter> CWhiteBalanceParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    // Grey world (when on): each channel is scaled so that the picture's mean becomes grey;
    // then temperature warms (red up, blue down), tint turns toward magenta (green down) and
    // saturation moves each pixel away from or toward its own luminance.
    const float temperature = m_temperature / 200.0f, tint = m_tint / 200.0f;
    const float saturation = 1 + m_saturation / 100.0f;
    const auto map = [=](std::array<float, 3> gain) -> AdjMap {
        gain[0] *= 1 + temperature, gain[2] *= 1 - temperature, gain[1] *= 1 - tint;
        return [gain, saturation](float* p) {
            for (size_t c = 0; c < 3; ++c) p[c] = std::clamp(p[c] * gain[c], 0.0f, 1.0f);
            if (saturation == 1) return;
            const float luminance = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
            for (size_t c = 0; c < 3; ++c) p[c] = std::clamp(luminance + (p[c] - luminance) * saturation, 0.0f, 1.0f);
        };
    };
    // Without grey world each pixel's colour is mapped alone.
    if (!m_greyWorld) return MakePointEffect(map({1.0f, 1.0f, 1.0f}));
    return MakePlannedPointEffect([=](const CFloatPicture& whole) -> AdjMap {
        double sum[3] = {};
        for (size_t i = 0; i < whole.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) sum[c] += whole.pixels[i + c];
        const double grey = (sum[0] + sum[1] + sum[2]) / 3;
        std::array<float, 3> gain{};
        for (size_t c = 0; c < 3; ++c) gain[c] = sum[c] > 0 ? float(grey / sum[c]) : 1.0f;
        return map(gain);
    });
}

std::unique_ptr<CEffectFilter> CRemoveMatteParams::CreateFilter() const
{
    // The colour the edge pixels were blended with: black, white or mid-grey.
    const float matte = m_mode == 0 ? 0.0f : m_mode == 1 ? 1.0f : 0.5f;
    return PointEffectFor(*this, [=](float* p) {
        const float a = p[3];
        if (a <= 0 || a >= 1) return;
        for (int c = 0; c < 3; ++c) p[c] = std::clamp((p[c] - matte * (1 - a)) / a, 0.0f, 1.0f);
    });
}

namespace {

// Red eye falls to the mean of green and blue.
void CorrectRedEye(float* p, float weight) { p[0] += ((p[1] + p[2]) / 2 - p[0]) * std::min(1.0f, weight * 4); }

// Marks in the mask (one byte per pixel of the whole picture) the red patch connected to the
// point, or to the red pixel nearest it, within the reach.
void MarkRedPatch(const CPictureJob& job, CPoint point, float threshold, std::vector<BYTE>& mask)
{
    const CRect& area = job.source;
    constexpr int reach = CRedEyeParams::kPointReach;
    const CRect window = CRect(point.x - reach, point.y - reach, point.x + reach + 1, point.y + reach + 1) & area;
    OndixRaster::FloodRedPatch(
        window, point, reach, [&](CPoint p) { return OndixRaster::RedEyeWeight(job.InAt(p.x, p.y), threshold) > 0; },
        [&](CPoint p) { mask[size_t(p.y - area.top) * size_t(area.Width()) + size_t(p.x - area.left)] = 1; });
}

// Marks the ellipse inscribed in the rectangle.
void MarkEllipse(const CRect& area, const CRect& rect, std::vector<BYTE>& mask)
{
    const double cx = (rect.left + rect.right - 1) / 2.0, cy = (rect.top + rect.bottom - 1) / 2.0;
    const double rx = std::max(rect.Width() / 2.0, 0.5), ry = std::max(rect.Height() / 2.0, 0.5);
    const CRect inside = rect & area;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1) mask[size_t(y - area.top) * size_t(area.Width()) + size_t(x - area.left)] = 1;
        }
}

} // namespace

std::unique_ptr<CEffectFilter> CRedEyeParams::CreateFilter() const
{
    const float threshold = OndixRaster::RedEyeThreshold(m_tolerance);
    if (m_points.empty() && m_rects.empty())
        return PointEffectFor(*this, [=](float* p) {
            if (const float weight = OndixRaster::RedEyeWeight(p, threshold); weight > 0) CorrectRedEye(p, weight);
        });
    // Only the spots are corrected; the whole picture is read once so that a patch found
    // around a point is the same for every tile.
    return PictureEffectFor(*this, CPictureEffect::kWholeFrame, false,
                            [points = m_points, rects = m_rects, threshold](const CPictureJob& job) {
        const CRect& area = job.source;
        std::vector<BYTE> mask(size_t(area.Width()) * size_t(area.Height()), 0);
        for (const CPoint& point : points) MarkRedPatch(job, point, threshold, mask);
        for (const CRect& rect : rects) MarkEllipse(area, rect, mask);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x, by = job.target.top + y;
                float* out = job.out.At(x, y);
                std::copy_n(job.InAt(bx, by), 4, out);
                const bool spot = area.PtInRect({bx, by}) &&
                                  mask[size_t(by - area.top) * size_t(area.Width()) + size_t(bx - area.left)];
                if (const float weight = spot ? OndixRaster::RedEyeWeight(out, threshold) : 0; weight > 0) CorrectRedEye(out, weight);
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CAdjustLightingParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    // The tone of each pixel's surroundings (luma blurred over the radius) decides how much it
    // counts as shadow or highlight; shadows are lifted and highlights lowered by their
    // intensity, and midtone contrast stretches about mid-grey where the tone is middling.
    const float shadows = m_shadowIntensity / 100.0f, highlights = m_highlightIntensity / 100.0f;
    const float shadowRange = std::max(m_shadowRange, 1) / 100.0f, highlightRange = std::max(m_highlightRange, 1) / 100.0f;
    const float contrast = m_midtoneContrast / 100.0f;
    // Exposure scales the light of every level by a power of two (in linear light, as a
    // longer or shorter exposure would), the black point (up to a fifth of the range) turns
    // black, brightness lifts or lowers every level by up to half the range.
    const float gain = float(std::exp2(m_exposure)), black = m_blackPoint / 500.0f, lift = m_brightness / 200.0f;
    const double sigma = std::max(m_shadowRadius, m_highlightRadius) / 3.0;
    const int reach = sigma > 0 ? GaussianReach(sigma) : 0;
    return std::make_unique<CPictureEffect>(reach, false, [=](const CPictureJob& job) {
        CFloatPlane mask = LumaPlane(job.in);
        GaussianBlur(mask, sigma);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* in = job.in.At(x + reach, y + reach);
                float* out = job.out.At(x, y);
                const float tone = mask.At(x + reach, y + reach);
                const float shadow = std::pow(std::clamp(1 - tone / shadowRange, 0.0f, 1.0f), 2.0f);
                const float highlight = std::pow(std::clamp((tone - (1 - highlightRange)) / highlightRange, 0.0f, 1.0f), 2.0f);
                const float middle = 4 * tone * (1 - tone);
                for (int c = 0; c < 3; ++c) {
                    const float exposed = gain == 1 ? in[c] : LinearToSrgb(std::min(SrgbToLinear(in[c]) * gain, 1.0f));
                    float v = std::clamp((exposed - black) / (1 - black) + lift, 0.0f, 1.0f);
                    v += shadows * shadow * (1 - v) * 0.75f;
                    v -= highlights * highlight * v * 0.75f;
                    v = 0.5f + (v - 0.5f) * (1 + contrast * middle);
                    out[c] = std::clamp(v, 0.0f, 1.0f);
                }
                out[3] = in[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> ClarityParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    // A wide unsharp mask of the luma, strongest in the midtones.
    constexpr double kClaritySigma = 8.0;
    const int reach = GaussianReach(kClaritySigma);
    const float amount = float(m_clarity / 100.0);
    return std::make_unique<CPictureEffect>(reach, false, [=](const CPictureJob& job) {
        const CFloatPlane luma = LumaPlane(job.in);
        CFloatPlane blurred = luma;
        GaussianBlur(blurred, kClaritySigma);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* in = job.in.At(x + reach, y + reach);
                float* out = job.out.At(x, y);
                const float l = luma.At(x + reach, y + reach);
                const float lift = amount * 4 * l * (1 - l) * (l - blurred.At(x + reach, y + reach));
                for (int c = 0; c < 3; ++c) out[c] = std::clamp(in[c] + lift, 0.0f, 1.0f);
                out[3] = in[3];
            }
        });
    });
}
