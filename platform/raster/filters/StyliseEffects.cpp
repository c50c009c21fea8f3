// The effect filters of the stylise kinds.
#include "platform/raster/filters/ColourSpace.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/FilterMapPicture.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PictureKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kStylePi = std::numbers::pi_v<float>;

// Each colour value rounded to one of `levels` steps.
float StylePosterize(float v, int levels)
{
    const float steps = float(std::max(levels, 2) - 1);
    return std::round(std::clamp(v, 0.0f, 1.0f) * steps) / steps;
}

float StyleEdge(const CFloatPicture& picture, int x, int y)
{
    const auto l = [&](int dx, int dy) { return Luma(picture.Clamped(x + dx, y + dy)); };
    const float gx = l(1, -1) + 2 * l(1, 0) + l(1, 1) - l(-1, -1) - 2 * l(-1, 0) - l(-1, 1);
    const float gy = l(-1, 1) + 2 * l(0, 1) + l(1, 1) - l(-1, -1) - 2 * l(0, -1) - l(1, -1);
    return std::hypot(gx, gy) / 4;
}

// Posterized smoothed colour, darkened along the edges of the smoothed picture by edge
// weight (0: no lines).
std::unique_ptr<CEffectFilter> StyleCartoon(const CFilterParams& params, int levels, double sigma, float lines)
{
    const int reach = GaussianReach(sigma) + 1;
    return PictureEffectFor(params, reach, false, [=](const CPictureJob& job) {
        CFloatPicture smooth = job.in;
        GaussianBlur(smooth, sigma);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* s = smooth.At(x + reach, y + reach);
                float* out = job.out.At(x, y);
                const float ink = std::clamp(1 - lines * StyleEdge(smooth, x + reach, y + reach) * 6, 0.0f, 1.0f);
                for (int c = 0; c < 3; ++c) out[c] = StylePosterize(s[c], levels) * ink;
                out[3] = job.in.At(x + reach, y + reach)[3];
            }
        });
    });
}

// The radial fraction (0 at the centre, 1 at the corners) of a place in the render rectangle.
float StyleRadial(const CPictureJob& job, int x, int y)
{
    const float cx = job.frame.left + job.frame.Width() / 2.0f, cy = job.frame.top + job.frame.Height() / 2.0f;
    return std::hypot(float(job.target.left + x) + 0.5f - cx, float(job.target.top + y) + 0.5f - cy) /
           std::max(1.0f, std::hypot(job.frame.Width() / 2.0f, job.frame.Height() / 2.0f));
}
} // namespace

std::unique_ptr<CEffectFilter> CMosaicParams::CreateFilter() const
{
    // Squares of the cell size, aligned with the render rectangle, each its mean colour.
    const int cell = std::max(m_cellSize, 1);
    return PictureEffectFor(*this, cell, true, [cell](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x, by = job.target.top + y;
                const int left = job.frame.left + (bx - job.frame.left) / cell * cell, top = job.frame.top + (by - job.frame.top) / cell * cell;
                float sum[4] = {};
                int count = 0;
                for (int sy = top; sy < std::min(top + cell, int(job.frame.bottom)); ++sy)
                    for (int sx = left; sx < std::min(left + cell, int(job.frame.right)); ++sx, ++count)
                        for (int c = 0; c < 4; ++c) sum[c] += job.InAt(sx, sy)[c];
                for (int c = 0; c < 4; ++c) job.out.At(x, y)[c] = sum[c] / float(std::max(count, 1));
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CFragmentParams::CreateFilter() const
{
    // The mean of four copies moved the intensity in pixels up, down, left and right.
    const int d = std::max(m_intensity / 4, 0);
    return PictureEffectFor(*this, d, true, [d](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x, by = job.target.top + y;
                float* out = job.out.At(x, y);
                for (int c = 0; c < 4; ++c)
                    out[c] = (job.InAt(bx - d, by)[c] + job.InAt(bx + d, by)[c] + job.InAt(bx, by - d)[c] + job.InAt(bx, by + d)[c]) / 4;
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CDiffuseGlowParams::CreateFilter() const
{
    // What is brighter than the threshold, blurred, screened over the picture by intensity and
    // opacity.
    const double sigma = m_blur / 2.0;
    const float threshold = m_threshold / 255.0f, strength = m_intensity / 50.0f * m_opacity / 100.0f;
    const int reach = sigma > 0 ? GaussianReach(sigma) : 0;
    return PictureEffectFor(*this, reach, false, [=](const CPictureJob& job) {
        CFloatPicture glow = job.in;
        for (size_t i = 0; i < glow.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) glow.pixels[i + c] = std::max(0.0f, glow.pixels[i + c] - threshold) / std::max(1 - threshold, 1e-3f);
        GaussianBlur(glow, sigma);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* in = job.in.At(x + reach, y + reach);
                const float* g = glow.At(x + reach, y + reach);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) out[c] = 1 - (1 - in[c]) * (1 - std::clamp(g[c] * strength, 0.0f, 1.0f));
                out[3] = in[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CComicBookParams::CreateFilter() const
{
    return StyleCartoon(*this, m_levels, 1.0, 1.0f);
}

std::unique_ptr<CEffectFilter> CPaperCutoutsParams::CreateFilter() const
{
    // Flat cut shapes: less edge detail smooths more before the levels.
    return StyleCartoon(*this, m_levels, 0.5 + (10 - std::clamp(m_edgeDetail, 1, 10)) * 0.5, 0.0f);
}

std::unique_ptr<CEffectFilter> CStainedGlassParams::CreateFilter() const
{
    // Voronoi cells round one jittered seed per grid square of the cell size, each in the
    // colour at its seed, with dark lead where two cells are about equally near.
    const int cell = std::max(m_cellSize, 2);
    const float lead = float(std::max(m_border, 1));
    return PictureEffectFor(*this, 2 * cell, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x, by = job.target.top + y;
                const int gx = int(std::floor(float(bx) / float(cell))), gy = int(std::floor(float(by) / float(cell)));
                float best = 1e30f, second = 1e30f;
                int seedX = bx, seedY = by;
                for (int j = gy - 1; j <= gy + 1; ++j)
                    for (int i = gx - 1; i <= gx + 1; ++i) {
                        const int sx = i * cell + int(HashNoise(i, j, 3) * float(cell - 1));
                        const int sy = j * cell + int(HashNoise(i, j, 5) * float(cell - 1));
                        const float d = std::hypot(float(bx - sx), float(by - sy));
                        if (d < best) second = best, best = d, seedX = sx, seedY = sy;
                        else if (d < second) second = d;
                    }
                float* out = job.out.At(x, y);
                const float* seed = job.InAt(seedX, seedY);
                const bool onLead = second - best < lead;
                for (int c = 0; c < 3; ++c) out[c] = onLead ? 0.05f : seed[c];
                out[3] = job.InAt(bx, by)[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CTilesParams::CreateFilter() const
{
    // The picture cut into squares (the count across the shorter side), each moved by up to
    // the maximum offset (per cent of a square); the gaps show the foreground or background
    // colour, the inverted picture or the picture itself.
    if (IsMuted()) return nullptr;
    const int tiles = std::max(m_tiles, 1);
    const float offset = m_maximumOffset / 100.0f;
    const int gaps = m_undefinedAreas;
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, false, [=](const CPictureJob& job) {
        const int side = std::max(1, std::min(job.in.width, job.in.height) / tiles);
        const std::array<float, 3> fill = UnpackRgb(gaps == 0 ? job.foreground : job.background);
        for (int y = 0; y < job.out.height; ++y)
            for (int x = 0; x < job.out.width; ++x) {
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                if (gaps <= 1) std::copy(fill.begin(), fill.end(), out), out[3] = 1;
                else if (gaps == 2) out[0] = 1 - in[0], out[1] = 1 - in[1], out[2] = 1 - in[2], out[3] = in[3];
                else std::copy_n(in, 4, out);
            }
        for (int ty = 0; ty * side < job.in.height; ++ty)
            for (int tx = 0; tx * side < job.in.width; ++tx) {
                const int dx = int((HashNoise(tx, ty, 13) - 0.5f) * 2 * offset * float(side));
                const int dy = int((HashNoise(tx, ty, 17) - 0.5f) * 2 * offset * float(side));
                for (int y = ty * side; y < std::min((ty + 1) * side, job.in.height); ++y)
                    for (int x = tx * side; x < std::min((tx + 1) * side, job.in.width); ++x) {
                        const int ox = x + dx, oy = y + dy;
                        if (ox >= 0 && oy >= 0 && ox < job.out.width && oy < job.out.height) std::copy_n(job.in.At(x, y), 4, job.out.At(ox, oy));
                    }
            }
    });
}

std::unique_ptr<CEffectFilter> CTileMakerParams::CreateFilter() const
{
    // Seamless tiling: near each edge, within the overlap (per cent of the size), the picture
    // blends toward its mirror across that edge, so opposite edges meet.
    if (IsMuted()) return nullptr;
    const float overlap = std::max(m_overlap, 1) / 100.0f;
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, false, [=](const CPictureJob& job) {
        const int w = job.in.width, h = job.in.height;
        const float bandX = std::max(1.0f, overlap * float(w)), bandY = std::max(1.0f, overlap * float(h));
        ForPictureRows(h, [&](int y) {
            for (int x = 0; x < w; ++x) {
                // How far into the band each edge reaches, 0.5 at the edge itself.
                const float ex = std::max(0.0f, 1 - std::min(float(x) + 0.5f, float(w - x) - 0.5f) / bandX) / 2;
                const float ey = std::max(0.0f, 1 - std::min(float(y) + 0.5f, float(h - y) - 0.5f) / bandY) / 2;
                const float* p = job.in.At(x, y);
                const float* mx = job.in.At(w - 1 - x, y);
                const float* my = job.in.At(x, h - 1 - y);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 4; ++c) out[c] = p[c] * (1 - ex - ey) + mx[c] * ex + my[c] * ey;
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CHalftoneParams::CreateFilter() const
{
    // One dot screen per colour channel at its angle: in each screen cell a round dot whose
    // area is the channel's darkness, anti-aliased over a pixel.
    const float cell = float(std::max(m_dotRadius, 1)) * 2;
    const std::array<float, 3> angles{float(m_redAngle) * kStylePi / 180, float(m_greenAngle) * kStylePi / 180,
                                      float(m_blueAngle) * kStylePi / 180};
    return PictureEffectFor(*this, 0, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                for (size_t c = 0; c < 3; ++c) {
                    const float px = float(job.target.left + x), py = float(job.target.top + y);
                    const float u = px * std::cos(angles[c]) + py * std::sin(angles[c]);
                    const float v = -px * std::sin(angles[c]) + py * std::cos(angles[c]);
                    const float du = u / cell - std::round(u / cell), dv = v / cell - std::round(v / cell);
                    const float distance = std::hypot(du, dv) * cell;
                    const float radius = cell * std::sqrt(std::clamp(1 - in[c], 0.0f, 1.0f) / kStylePi);
                    out[c] = std::clamp(distance - radius + 0.5f, 0.0f, 1.0f);
                }
                out[3] = in[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CDeInterlaceParams::CreateFilter() const
{
    // The odd (0) or even (1) rows are dropped and made again by copying the row above or by
    // the mean of the rows either side (replacement 1).
    const int dropped = m_eliminate == 0 ? 1 : 0;
    const bool interpolate = m_replacement == 1;
    return PictureEffectFor(*this, 1, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            const int by = job.target.top + y;
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x;
                float* out = job.out.At(x, y);
                if (((by - job.frame.top) & 1) != dropped || by == job.frame.top) {
                    std::copy_n(job.InAt(bx, by), 4, out);
                    continue;
                }
                const float* above = job.InAt(bx, by - 1);
                const float* below = by + 1 < job.frame.bottom ? job.InAt(bx, by + 1) : above;
                for (int c = 0; c < 4; ++c) out[c] = interpolate ? (above[c] + below[c]) / 2 : above[c];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CTextureFilterParams::CreateFilter() const
{
    // A bump map lit from one of eight directions: the picture is shaded by the slope facing
    // the light, by the depth. The bumps are the texture map's luminance tiled at the scale, or
    // without a map a canvas-like value noise at the scale.
    const float scale = std::max(m_scale, 1) / 25.0f, depth = float(m_depth) / 3;
    const float zoom = std::max(m_scale, 1) / 100.0f;
    const float angle = float(m_direction) * kStylePi / 4;
    const float lx = std::cos(angle), ly = -std::sin(angle);
    const std::shared_ptr<const CFilterMapPicture> pattern = CFilterMapPicture::Read(m_textureMap);
    return PictureEffectFor(*this, 0, false, [=](const CPictureJob& job) {
        const auto height = [&](float x, float y) {
            if (pattern) {
                float sample[4];
                pattern->SampleTiled(x / zoom, y / zoom, sample);
                return Luma(sample);
            }
            const float gx = x / scale, gy = y / scale;
            const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
            const float fx = gx - float(ix), fy = gy - float(iy);
            const float top = HashNoise(ix, iy, 29) * (1 - fx) + HashNoise(ix + 1, iy, 29) * fx;
            const float bottom = HashNoise(ix, iy + 1, 29) * (1 - fx) + HashNoise(ix + 1, iy + 1, 29) * fx;
            return top * (1 - fy) + bottom * fy;
        };
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float px = float(job.target.left + x), py = float(job.target.top + y);
                const float slope = (height(px + lx, py + ly) - height(px - lx, py - ly)) * depth;
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) out[c] = std::clamp(in[c] * (1 + slope), 0.0f, 1.0f);
                out[3] = in[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CLensFlaresParams::CreateFilter() const
{
    // A glow at the origin, a ring about it and streaks across it, added to the picture; the
    // lens type sets the ring's size and the streaks' count. A given scale sizes the flare as
    // on a 1600 x 1200 picture at that scale, so that a preview and the full picture match.
    const float brightness = float(m_brightness);
    const float ox = float(m_originX), oy = float(m_originY);
    const int type = m_lensType;
    const float scale = float(std::sqrt(m_scaleX * m_scaleY));
    return PictureEffectFor(*this, 0, false, [=](const CPictureJob& job) {
        const float cx = float(job.frame.left) + ox * float(job.frame.Width());
        const float cy = float(job.frame.top) + oy * float(job.frame.Height());
        const float size = std::max(8.0f, scale > 0 ? 300.0f * scale : std::min(job.frame.Width(), job.frame.Height()) / 4.0f);
        const float ring = size * (0.6f + 0.2f * float(type));
        const int streaks = 4 + 2 * type;
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float dx = float(job.target.left + x) - cx, dy = float(job.target.top + y) - cy;
                const float r = std::hypot(dx, dy);
                const float glow = std::exp(-r * r / (2 * size * size / 9));
                const float halo = std::exp(-std::pow((r - ring) / (size / 12), 2.0f)) * 0.35f;
                const float streak = std::pow(std::fabs(std::cos(float(streaks) / 2 * std::atan2(dy, dx))), 40.0f) *
                                     std::exp(-r / size) * 0.6f;
                const float light = (glow + halo + streak) * brightness;
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                const float tint[3] = {1.0f, 0.9f, 0.75f};
                for (int c = 0; c < 3; ++c) out[c] = std::clamp(in[c] + light * tint[c], 0.0f, 1.0f);
                out[3] = in[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CVignetteParams::CreateFilter() const
{
    // The ellipse inscribed in the rectangle stays clear; beyond it the picture fades into the
    // colour over the blur's width in pixels (a hard edge without blur).
    const std::array<float, 3> colour = UnpackRgb(m_colour);
    const float fade = float(std::max(m_blur, 0));
    const float left = float(std::min(m_left, m_right)), right = float(std::max(m_left, m_right));
    const float top = float(std::min(m_top, m_bottom)), bottom = float(std::max(m_top, m_bottom));
    return PictureEffectFor(*this, 0, false, [=](const CPictureJob& job) {
        const float width = float(job.frame.Width()), height = float(job.frame.Height());
        const float cx = float(job.frame.left) + (left + right) / 2 * width, cy = float(job.frame.top) + (top + bottom) / 2 * height;
        const float rx = std::max((right - left) / 2 * width, 0.5f), ry = std::max((bottom - top) / 2 * height, 0.5f);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float dx = (float(job.target.left + x) + 0.5f - cx) / rx, dy = (float(job.target.top + y) + 0.5f - cy) / ry;
                // Pixels beyond the ellipse, measured along the shorter half-axis.
                const float beyond = (std::hypot(dx, dy) - 1) * std::min(rx, ry);
                const float t = beyond <= 0 ? 0.0f : (fade <= 0 ? 1.0f : std::min(beyond / fade, 1.0f));
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                for (size_t c = 0; c < 3; ++c) out[c] = in[c] + (colour[c] - in[c]) * t * t * (3 - 2 * t);
                out[3] = in[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CLensVignetteParams::CreateFilter() const
{
    // A lens's fall-off: past the mid point the picture darkens (negative intensity) or
    // brightens toward the corners, smoothly.
    const float strength = m_intensity / 100.0f, middle = m_midPoint / 100.0f;
    return PictureEffectFor(*this, 0, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float r = StyleRadial(job, x, y);
                const float t = std::clamp((r - middle) / std::max(1 - middle, 0.05f), 0.0f, 1.0f);
                const float gain = 1 + strength * t * t;
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) out[c] = std::clamp(in[c] * gain, 0.0f, 1.0f);
                out[3] = in[3];
            }
        });
    });
}
