// The distortions: every output pixel fetches, bilinear, from the place an inverse map gives
// (in the render rectangle's own coordinates), with the undefined areas filled as chosen
// (CInverseMapEffect).
#include "platform/raster/TargetClones.h"
#include "platform/raster/filters/ColourSpace.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/FilterMapPicture.h"
#include "platform/raster/filters/InverseMapEffect.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PictureKernels.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {
// A distortion by a map of each output place to its source place (none: left undefined, as
// outside the picture).
template <class PixelMap>
std::unique_ptr<CEffectFilter> DistortEffect(const CFilterParams& params, int undefined, PixelMap map)
{
    if (params.IsMuted()) return nullptr;
    return std::make_unique<CInverseMapEffect>(
        undefined, [map](float y, float x0, int count, const DistortFrame& frame, float* fromX, float* fromY) {
            for (int i = 0; i < count; ++i) {
                const std::optional<std::pair<float, float>> from = map(x0 + float(i), y, frame);
                fromX[i] = from ? from->first : std::numeric_limits<float>::quiet_NaN();
                fromY[i] = from ? from->second : 0.0f;
            }
        });
}

// Polar coordinates of a place about the centre, and back.
std::pair<float, float> DistortPolar(float x, float y, const DistortFrame& f)
{
    return {std::hypot(x - f.cx, y - f.cy), std::atan2(y - f.cy, x - f.cx)};
}

std::pair<float, float> DistortFromPolar(float r, float angle, float cx, float cy)
{
    return {cx + r * std::cos(angle), cy + r * std::sin(angle)};
}

// Sine and cosine of t in single precision without a library call: t reduced by the nearest
// multiple of π/2 (in three parts, so that the reduction loses no precision for |t| up to
// thousands), the minimax polynomials of both on [−π/4, π/4], and the quadrant's swap and signs.
[[gnu::always_inline]] inline std::pair<float, float> SinCos(float t)
{
    const int quadrant = int(t * float(2 / std::numbers::pi) + (t >= 0 ? 0.5f : -0.5f));
    const float k = float(quadrant);
    const float r = ((t - k * 1.5703125f) - k * 4.837512969970703125e-4f) - k * 7.549789948768648e-8f;
    const float r2 = r * r;
    const float sine = r + r * r2 * (-1.6666654611e-1f + r2 * (8.3321608736e-3f + r2 * -1.9515295891e-4f));
    const float cosine = 1 - 0.5f * r2 + r2 * r2 * (4.166664568298827e-2f + r2 * (-1.388731625493765e-3f + r2 * 2.443315711809948e-5f));
    const bool swap = quadrant & 1;
    const float s = swap ? cosine : sine, c = swap ? sine : cosine;
    return {(quadrant & 2) ? -s : s, ((quadrant + 1) & 2) ? -c : c};
}

// A radial remap inside the largest circle about the centre: the source radius for a radius
// (both as fractions of the circle's radius).
std::unique_ptr<CEffectFilter> DistortRadial(const CFilterParams& params, std::function<float(float)> remap)
{
    return DistortEffect(params, DistortRepeat, [remap](float x, float y, const DistortFrame& f) {
        const float limit = std::min(f.cx, f.cy);
        const auto [r, angle] = DistortPolar(x, y, f);
        if (r >= limit || limit <= 0) return std::optional{std::pair{x, y}};
        return std::optional{DistortFromPolar(remap(r / limit) * limit, angle, f.cx, f.cy)};
    });
}
} // namespace

namespace {
// One row of the twirl's map: places turned by angle at (cx, cy), less and less out to limit.
// A place turned by t about the origin keeps its radius: (dx cos t + dy sin t,
// dy cos t − dx sin t), so one sine and cosine a pixel do. Beyond the circle (and a margin of
// two pixels, so that no rounding of the radius matters) every place is its own, which the
// turn by 0 gives exactly.
ONDIX_TARGET_CLONES("arch=x86-64-v4", "arch=x86-64-v3", "default")
void TwirlRow(float angle, float cx, float cy, float limit, float y, float x0, int count, float* fromX, float* fromY)
{
    const float dy = y - cy, reach = limit > 0 ? 1 / limit : 0.0f;
    int begin = 0, end = count;
    if (limit > 0) {
        const double within = double(limit + 2) * double(limit + 2) - double(dy) * double(dy);
        const double half = within > 0 ? std::sqrt(within) : -1.0;
        begin = int(std::clamp(std::floor(double(cx) - half - double(x0)), 0.0, double(count)));
        end = int(std::clamp(std::ceil(double(cx) + half - double(x0)) + 1, double(begin), double(count)));
    }
    for (int i = 0; i < begin; ++i) {
        fromX[i] = x0 + float(i);
        fromY[i] = y;
    }
    for (int i = end; i < count; ++i) {
        fromX[i] = x0 + float(i);
        fromY[i] = y;
    }
    for (int i = begin; i < end; ++i) {
        const float dx = x0 + float(i) - cx;
        const float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * reach);
        const auto [s, c] = SinCos(angle * fall * fall);
        fromX[i] = cx + dx * c + dy * s;
        fromY[i] = cy + dy * c - dx * s;
    }
}
} // namespace

std::unique_ptr<CEffectFilter> CTwirlParams::CreateFilter() const
{
    // Turned by the angle at the origin, less and less out to the largest circle about it.
    if (IsMuted()) return nullptr;
    const float angle = float(m_angle * std::numbers::pi / 180);
    const float ox = float(m_originX), oy = float(m_originY);
    return std::make_unique<CInverseMapEffect>(
        DistortRepeat, [=](float y, float x0, int count, const DistortFrame& f, float* fromX, float* fromY) {
            TwirlRow(angle, ox * f.width, oy * f.height, std::min(f.width, f.height) / 2, y, x0, count, fromX, fromY);
        });
}

std::unique_ptr<CEffectFilter> CRippleParams::CreateFilter() const
{
    // Rings about the origin: the radius swings by the ripples' amplitude over a 16-pixel wave.
    const float amplitude = float(m_ripples) / 20.0f;
    const float ox = float(m_originX), oy = float(m_originY);
    return DistortEffect(*this, DistortRepeat, [=](float x, float y, const DistortFrame& f) {
        const float cx = ox * f.width, cy = oy * f.height;
        const float r = std::hypot(x - cx, y - cy);
        const float shifted = r + amplitude * std::sin(2 * std::numbers::pi_v<float> * r / 16);
        return std::optional{DistortFromPolar(shifted, std::atan2(y - cy, x - cx), cx, cy)};
    });
}

std::unique_ptr<CEffectFilter> CWaveParams::CreateFilter() const
{
    // Sine waves across and down: rows shift with y, columns with x.
    const float strength = m_intensity / 100.0f, waves = float(m_waves);
    return DistortEffect(*this, DistortRepeat, [=](float x, float y, const DistortFrame& f) {
        const float amplitude = strength * std::min(f.width, f.height) / 10;
        const float k = 2 * std::numbers::pi_v<float> * waves;
        return std::optional{std::pair{x + amplitude * std::sin(k * y / f.height), y + amplitude * std::sin(k * x / f.width)}};
    });
}

std::unique_ptr<CEffectFilter> CPinchPunchParams::CreateFilter() const
{
    // Pinch (positive) draws the middle in, punch (negative) pushes it out.
    const float exponent = std::exp(-0.7f * float(m_intensity) / 100.0f);
    return DistortRadial(*this, [exponent](float r) { return std::pow(r, exponent); });
}

std::unique_ptr<CEffectFilter> CSphereParams::CreateFilter() const
{
    // Seen through a glass ball: the radius of a hemisphere's arc, mixed in by the intensity
    // (negative: the inverse, a hollow).
    const float k = m_intensity / 100.0f;
    return DistortRadial(*this, [k](float r) {
        const float sphere = std::asin(r) / (std::numbers::pi_v<float> / 2);
        const float hollow = std::sin(r * std::numbers::pi_v<float> / 2);
        return r + std::fabs(k) * ((k >= 0 ? hollow : sphere) - r);
    });
}

std::unique_ptr<CEffectFilter> CCylinderParams::CreateFilter() const
{
    // The sphere's remap along one axis: across (mode 0) or down (mode 1).
    const float k = m_intensity / 100.0f;
    const bool down = m_mode == 1;
    return DistortEffect(*this, DistortRepeat, [=](float x, float y, const DistortFrame& f) {
        const float centre = down ? f.cy : f.cx, v = down ? y : x;
        const float t = std::clamp((v - centre) / std::max(centre, 1.0f), -1.0f, 1.0f);
        const float curved = std::sin(t * std::numbers::pi_v<float> / 2), flat = std::asin(t) / (std::numbers::pi_v<float> / 2);
        const float mapped = centre + (t + std::fabs(k) * ((k >= 0 ? curved : flat) - t)) * centre;
        return std::optional{down ? std::pair{x, mapped} : std::pair{mapped, y}};
    });
}

std::unique_ptr<CEffectFilter> CPolarCoordinatesParams::CreateFilter() const
{
    // 0: rectangular to polar (the picture's rows wrap round the centre); 1: polar to
    // rectangular (the circle about the centre unrolls into rows).
    const bool toPolar = m_conversion == 0;
    return DistortEffect(*this, DistortRepeat, [=](float x, float y, const DistortFrame& f) {
        const float limit = std::min(f.cx, f.cy);
        if (toPolar) {
            const auto [r, angle] = DistortPolar(x, y, f);
            const float turn = (angle + std::numbers::pi_v<float>) / (2 * std::numbers::pi_v<float>);
            return std::optional{std::pair{turn * f.width, r / limit * f.height}};
        }
        const float angle = x / f.width * 2 * std::numbers::pi_v<float> - std::numbers::pi_v<float>;
        return std::optional{DistortFromPolar(y / f.height * limit, angle, f.cx, f.cy)};
    });
}

std::unique_ptr<CEffectFilter> COffsetParams::CreateFilter() const
{
    const float dx = float(m_horizontal), dy = float(m_vertical);
    const bool fractions = m_further == 1;
    return DistortEffect(*this, m_undefinedAreas, [=](float x, float y, const DistortFrame& f) {
        return std::optional{fractions ? std::pair{x - dx * f.width, y - dy * f.height} : std::pair{x - dx, y - dy}};
    });
}

std::unique_ptr<CEffectFilter> CDisplaceFilterParams::CreateFilter() const
{
    // Red moves across, green down, mid-grey not at all. The displacement map is tiled (scale
    // mode 0) or stretched over the picture (1), and the scales are per cent of half the
    // picture's size. Without a map the picture is its own map, and the scales are per cent of
    // half its size (mode 0) or pixels (mode 1).
    if (IsMuted()) return nullptr;
    const float hs = m_horizontalScale / 100.0f, vs = m_verticalScale / 100.0f;
    const std::shared_ptr<const CFilterMapPicture> pattern = CFilterMapPicture::Read(m_displacementMap);
    const bool stretched = m_scaleMode == 1;
    const bool pixels = !pattern && m_scaleMode == 1;
    const int undefined = m_undefinedAreas == 0 ? DistortWrap : DistortRepeat;
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, true, [=](const CPictureJob& job) {
        const CFloatPicture& in = job.in;
        CFloatPicture& out = job.out;
        const float sx = pixels ? hs * 100 : hs * float(job.frame.Width()) / 2;
        const float sy = pixels ? vs * 100 : vs * float(job.frame.Height()) / 2;
        const float frameWidth = float(job.frame.Width()), frameHeight = float(job.frame.Height());
        // The map's red and green at a pixel of the picture.
        const auto shift = [&](int x, int y, float rg[4]) {
            if (!pattern) {
                const float* m = in.At(x, y);
                const float alpha = std::max(m[3], 1e-6f);
                rg[0] = m[0] / alpha, rg[1] = m[1] / alpha;
                return;
            }
            const float px = float(job.target.left - job.frame.left + x), py = float(job.target.top - job.frame.top + y);
            if (stretched) pattern->SampleStretched(px, py, frameWidth, frameHeight, rg);
            else pattern->SampleTiled(px, py, rg);
        };
        ForPictureRows(out.height, [&](int y) {
            for (int x = 0; x < out.width; ++x) {
                float m[4];
                shift(x, y, m);
                float fx = float(x) + (m[0] - 0.5f) * 2 * sx, fy = float(y) + (m[1] - 0.5f) * 2 * sy;
                if (undefined == DistortWrap) fx = DistortWrapped(fx, float(out.width)), fy = DistortWrapped(fy, float(out.height));
                in.Sample(fx, fy, out.At(x, y));
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CGlassFilterParams::CreateFilter() const
{
    // Looking through rippled glass: the picture's own luma, smoothed, is the glass's surface,
    // and each pixel fetches along its slope by the refraction.
    if (IsMuted()) return nullptr;
    // The bend is in full-size pixels, so a smaller render bends by its scale; inverted glass
    // bends the other way.
    const float refraction = m_refraction / 10.0f * float(std::max(m_scale, 1)) / 100.0f * (m_invert ? -1.0f : 1.0f);
    const double sigma = 1 + m_smoothness / 2.0;
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, true, [=](const CPictureJob& job) {
        CFloatPlane surface = LumaPlane(job.in);
        GaussianBlur(surface, sigma);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float gx = surface.Clamped(x + 1, y) - surface.Clamped(x - 1, y);
                const float gy = surface.Clamped(x, y + 1) - surface.Clamped(x, y - 1);
                job.in.Sample(float(x) + gx * refraction * 10, float(y) + gy * refraction * 10, job.out.At(x, y));
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CLensDistortionParams::CreateFilter() const
{
    // Radial polynomial r(1 + k r²), r a fraction of the half diagonal: barrel (k > 0) or
    // pincushion (k < 0).
    const float k = m_intensity / 200.0f;
    return DistortEffect(*this, DistortTransparent, [k](float x, float y, const DistortFrame& f) {
        const float half = std::hypot(f.cx, f.cy);
        const float dx = (x - f.cx) / half, dy = (y - f.cy) / half;
        const float scale = 1 + k * (dx * dx + dy * dy);
        return std::optional{std::pair{f.cx + dx * scale * half, f.cy + dy * scale * half}};
    });
}

std::unique_ptr<CEffectFilter> CChromaticAberrationParams::CreateFilter() const
{
    // Red and blue fetched from their own radial scales about the centre, green stays.
    if (IsMuted()) return nullptr;
    const float red = 1 + m_redCyan / 100.0f * 0.02f, blue = 1 + m_blueYellow / 100.0f * 0.02f;
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, true, [=](const CPictureJob& job) {
        const float cx = (job.in.width - 1) / 2.0f, cy = (job.in.height - 1) / 2.0f;
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                float* out = job.out.At(x, y);
                std::copy_n(job.in.At(x, y), 4, out);
                for (const auto& [channel, scale] : {std::pair{0, red}, std::pair{2, blue}}) {
                    float s[4];
                    job.in.Sample(cx + (float(x) - cx) / scale, cy + (float(y) - cy) / scale, s);
                    out[channel] = std::min(s[channel], out[3]);
                }
            }
        });
    });
}

void CShearParams::Reset()
{
    TFilterParams::Reset();
    m_curve = Kernel::CSpline();
    const double x[2] = {0, 1}, y[2] = {0.5, 0.5};
    m_curve.Set(x, y, 2);
}

void CShearParams::Serialize(CArchive& ar)
{
    TFilterParams::Serialize(ar);
    m_curve.Serialize(ar);
}

std::unique_ptr<CEffectFilter> CShearParams::CreateFilter() const
{
    const Kernel::CSpline curve = m_curve;
    const bool vertical = m_direction == 1;
    return DistortEffect(*this, m_undefinedAreas, [curve, vertical](float x, float y, const DistortFrame& f) {
        const float along = vertical ? x / f.width : y / f.height;
        const float shift = float(curve.Evaluate(std::clamp(double(along), 0.0, 1.0))) - 0.5f;
        if (vertical) return std::optional{std::pair{x, y - shift * f.height}};
        return std::optional{std::pair{x - shift * f.width, y}};
    });
}

std::unique_ptr<CEffectFilter> CKaleidoscopeParams::CreateFilter() const
{
    // The wedge of 360° / count at the system angle, mirrored round the centre. Undefined
    // areas: 0 background colour, 1 transparent, 2 the image.
    const float wedge = 2 * std::numbers::pi_v<float> / float(std::max(m_imageCount, 2));
    const float start = float(m_systemAngle * std::numbers::pi / 180);
    const int undefined = m_undefinedAreas == 0 ? DistortBackground : m_undefinedAreas == 1 ? DistortTransparent : DistortRepeat;
    return DistortEffect(*this, undefined, [=](float x, float y, const DistortFrame& f) {
        const auto [r, angle] = DistortPolar(x, y, f);
        const float turned = DistortWrapped(angle - start, 2 * std::numbers::pi_v<float>);
        const int index = int(turned / wedge);
        float within = turned - float(index) * wedge;
        if (index % 2 == 1) within = wedge - within;
        return std::optional{DistortFromPolar(r, start + within, f.cx, f.cy)};
    });
}

std::unique_ptr<CEffectFilter> CPageCurlParams::CreateFilter() const
{
    // A corner of the page folds back along a line through the horizontal and vertical
    // fractions of the sides from that corner: on the fold the page's back (the colour) shows,
    // shaded round the curl of the radius, and beyond it the page is gone. Legacy shading
    // shades the back by the curl alone; otherwise the roll is lit from the front (a bright
    // band where it faces the light) and darkens the page beside the fold with its shadow.
    if (IsMuted()) return nullptr;
    const float h = m_horizontal / 100.0f, v = m_vertical / 100.0f;
    const float radius = 4 + std::max(m_radius1, m_radius2) / 5.0f;
    const int corner = m_curlOrigin;
    const bool legacy = m_legacyShading;
    const std::array<float, 3> back = UnpackRgb(m_colour);
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, false, [=](const CPictureJob& job) {
        const float w = float(job.in.width), ht = float(job.in.height);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                // Distance toward the corner past the fold line x / (h w) + y / (v h) = 1, in the
                // corner's own frame.
                const float cx = (corner == 1 || corner == 3) ? w - 1 - float(x) : float(x);
                const float cy = (corner >= 2) ? ht - 1 - float(y) : float(y);
                const float a = 1 / std::max(h * w, 1.0f), b = 1 / std::max(v * ht, 1.0f);
                const float past = (1 - (cx * a + cy * b)) / std::hypot(a, b);
                float* out = job.out.At(x, y);
                std::copy_n(job.in.At(x, y), 4, out);
                if (past <= 0) {
                    // The roll's shadow on the page, darkest at the fold, gone a radius away.
                    if (!legacy && past > -radius)
                        for (int c = 0; c < 3; ++c) out[c] *= 1 - 0.45f * (1 + past / radius);
                    continue;
                }
                if (past > radius * std::numbers::pi_v<float>) {
                    std::fill_n(out, 4, 0.0f);
                    continue;
                }
                const float turn = std::sin(past / radius);
                if (legacy) {
                    const float shade = 0.55f + 0.45f * turn;
                    for (int c = 0; c < 3; ++c) out[c] = back[size_t(c)] * shade;
                } else {
                    const float diffuse = 0.35f + 0.65f * turn, highlight = 0.3f * std::pow(turn, 12.0f);
                    for (int c = 0; c < 3; ++c) out[c] = std::min(back[size_t(c)] * diffuse + highlight, 1.0f);
                }
                out[3] = 1;
            }
        });
    });
}
