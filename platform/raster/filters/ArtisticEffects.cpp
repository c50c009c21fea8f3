// The artistic kinds of the photo workspace: painterly strokes along the picture's contours
// (after Hertzmann), the Kuwahara filter for paint, a colour-dodge pencil sketch, jittered
// dots and watercolour washes.
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PictureKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int CPreviewScaled::AtPreview(int length, int minimum) const
{
    return std::max(minimum, int(std::lround(length * m_previewScale)));
}

namespace {
struct ArtStrokes {
    int brush = 4;          // radius in pixels at the render's scale
    int minLength = 2;      // steps of the brush radius
    int maxLength = 12;
    float jitter = 0;       // colour jitter, 0 to 1
    float curvature = 1;    // how much a stroke follows the turning contour (0 straight)
    float angleOffset = 0;  // radians added to the contour's direction
    float threshold = 0.1f; // the colour difference that ends a stroke
};

// Sizes in pixels are at the render's scale (CPreviewScaled::AtPreview).
// Strokes over the whole render rectangle, painted onto the blurred picture: from each point
// of a grid of the brush's spacing (in hashed order) a stroke runs along the contour (across
// the gradient of the blurred picture) while the colour it paints stays close to the
// picture's, and is drawn as discs of the brush radius in the colour at its start, jittered.
std::unique_ptr<CEffectFilter> ArtPaint(const CFilterParams& params, ArtStrokes s)
{
    s.brush = std::max(s.brush, 1);
    s.maxLength = std::max(s.maxLength, s.minLength);
    return PictureEffectFor(params, CPictureEffect::kWholeFrame, false, [s](const CPictureJob& job) {
        CFloatPicture reference = job.in;
        GaussianBlur(reference, s.brush / 2.0);
        const CFloatPlane luma = LumaPlane(reference);
        CFloatPicture& canvas = job.out;
        canvas = reference;
        const int w = canvas.width, h = canvas.height;
        std::vector<std::pair<float, int>> order;
        for (int y = 0; y < h; y += s.brush)
            for (int x = 0; x < w; x += s.brush) order.emplace_back(HashNoise(x, y, 61), y * w + x);
        std::sort(order.begin(), order.end());
        for (const auto& [key, at] : order) {
            float x = float(at % w), y = float(at / w);
            float colour[4];
            std::copy_n(reference.At(at % w, at / w), 4, colour);
            for (int c = 0; c < 3; ++c) colour[c] = std::clamp(colour[c] + (HashNoise(at, c, 67) - 0.5f) * s.jitter, 0.0f, 1.0f);
            float lastDx = 0, lastDy = 0;
            for (int step = 0; step < s.maxLength; ++step) {
                const int ix = std::clamp(int(x), 0, w - 1), iy = std::clamp(int(y), 0, h - 1);
                const float* here = reference.At(ix, iy);
                const float difference = std::fabs(here[0] - colour[0]) + std::fabs(here[1] - colour[1]) + std::fabs(here[2] - colour[2]);
                if (step >= s.minLength && difference > s.threshold * 3) break;
                for (int dy = -s.brush; dy <= s.brush; ++dy)
                    for (int dx = -s.brush; dx <= s.brush; ++dx) {
                        if (dx * dx + dy * dy > s.brush * s.brush) continue;
                        const int px = ix + dx, py = iy + dy;
                        if (px < 0 || py < 0 || px >= w || py >= h) continue;
                        float* p = canvas.At(px, py);
                        std::copy_n(colour, 3, p);
                    }
                const float gx = luma.Clamped(ix + 1, iy) - luma.Clamped(ix - 1, iy);
                const float gy = luma.Clamped(ix, iy + 1) - luma.Clamped(ix, iy - 1);
                const float length = std::hypot(gx, gy);
                float dx = std::cos(s.angleOffset), dy = std::sin(s.angleOffset);
                if (length > 1e-4f) {
                    const float c = std::cos(s.angleOffset), sn = std::sin(s.angleOffset);
                    const float tx = -gy / length, ty = gx / length;
                    dx = tx * c - ty * sn, dy = tx * sn + ty * c;
                }
                if (dx * lastDx + dy * lastDy < 0) dx = -dx, dy = -dy;
                if (step > 0) {
                    dx = lastDx + (dx - lastDx) * s.curvature, dy = lastDy + (dy - lastDy) * s.curvature;
                    const float norm = std::max(std::hypot(dx, dy), 1e-6f);
                    dx /= norm, dy /= norm;
                }
                lastDx = dx, lastDy = dy;
                x += dx * float(s.brush), y += dy * float(s.brush);
                if (x < 0 || y < 0 || x >= float(w) || y >= float(h)) break;
            }
        }
        for (size_t i = 3; i < canvas.pixels.size(); i += 4) canvas.pixels[i] = job.in.pixels[i];
    });
}

// The generalised Kuwahara filter: the means of the four quadrants of the radius, each
// weighted by how flat it is (inverse variance to the fourth), with dark edges of the
// difference of two Gaussians at the ink weight.
std::unique_ptr<CEffectFilter> ArtKuwahara(const CFilterParams& params, int radius, float ink)
{
    const int reach = radius + 3;
    return PictureEffectFor(params, reach, false, [=](const CPictureJob& job) {
        CFloatPlane fine = LumaPlane(job.in), coarse = fine;
        GaussianBlur(fine, 0.8);
        GaussianBlur(coarse, 1.3);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int cx = x + reach, cy = y + reach;
                float total[3] = {}, weights = 0;
                for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
                    float sum[3] = {}, squares = 0;
                    int count = 0;
                    for (int j = 0; j <= radius; ++j)
                        for (int i = 0; i <= radius; ++i, ++count) {
                            const float* p = job.in.At(cx + sx * i, cy + sy * j);
                            for (int c = 0; c < 3; ++c) sum[c] += p[c], squares += p[c] * p[c];
                        }
                    float variance = squares / float(count);
                    for (int c = 0; c < 3; ++c) variance -= (sum[c] / float(count)) * (sum[c] / float(count));
                    const float weight = 1 / (1 + std::pow(std::max(variance, 0.0f) * 255, 2.0f));
                    for (int c = 0; c < 3; ++c) total[c] += weight * sum[c] / float(count);
                    weights += weight;
                }
                const float edge = std::max(0.0f, coarse.At(cx, cy) - fine.At(cx, cy));
                const float darken = std::clamp(1 - ink * edge * 20, 0.0f, 1.0f);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) out[c] = total[c] / weights * darken;
                out[3] = job.in.At(cx, cy)[3];
            }
        });
    });
}

// Watercolour: a smoothed wash, darker where it changes (the pigment pooling at the edges),
// on paper grain.
std::unique_ptr<CEffectFilter> ArtWatercolour(const CFilterParams& params, double scale, int detail, float grain, float edges)
{
    const double sigma = std::max(0.5, (1 + (100 - std::clamp(detail, 0, 100)) / 25.0) * scale);
    const int reach = GaussianReach(sigma) + 1;
    return PictureEffectFor(params, reach, false, [=](const CPictureJob& job) {
        CFloatPicture wash = job.in;
        GaussianBlur(wash, sigma);
        const CFloatPlane luma = LumaPlane(wash);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int cx = x + reach, cy = y + reach;
                const float gradient = std::hypot(luma.Clamped(cx + 1, cy) - luma.Clamped(cx - 1, cy),
                                                  luma.Clamped(cx, cy + 1) - luma.Clamped(cx, cy - 1));
                const float paper = 1 - grain * 0.15f * HashNoise(job.target.left + x, job.target.top + y, 71);
                const float pool = std::clamp(1 - edges * gradient * 4, 0.3f, 1.0f);
                float* out = job.out.At(x, y);
                const float* p = wash.At(cx, cy);
                for (int c = 0; c < 3; ++c) out[c] = std::clamp((std::round(p[c] * 12) / 12 * 0.5f + p[c] * 0.5f) * pool * paper, 0.0f, 1.0f);
                out[3] = job.in.At(cx, cy)[3];
            }
        });
    });
}
} // namespace

std::unique_ptr<CEffectFilter> CExpressionistParams::CreateFilter() const
{
    // Static strokes stay straight whatever the curvature.
    const float curvature = m_curveMode == 0 ? m_curvature / 100.0f : 0.0f;
    return ArtPaint(*this, {AtPreview(m_brushSize), m_minStrokeLength / 4, m_maxStrokeLength / 4, m_colourJitter / 255.0f, curvature, float(m_angleOffset) * std::numbers::pi_v<float> / 180, 0.15f});
}

std::unique_ptr<CEffectFilter> CTarvekParams::CreateFilter() const
{
    // Long thin tendrils, more of them the higher the frequency; focus keeps them to the
    // picture's colours.
    return ArtPaint(*this, {AtPreview(std::max(1, m_tendrilThickness / 3)), 1, m_tendrilLength, (100 - m_tendrilFrequency) / 200.0f, 0.8f, 0,
                            0.05f + (100 - m_focus) / 200.0f});
}

std::unique_ptr<CEffectFilter> CImpressionistParams::CreateFilter() const
{
    return ArtPaint(*this, {AtPreview(m_scale), 1, 4, m_colourStrength / 255.0f, 0.5f, 0, 0.12f});
}

std::unique_ptr<CEffectFilter> CQuorvistParams::CreateFilter() const
{
    return ArtPaint(*this, {AtPreview(m_brushSize), 2, 8, m_colourStrength / 255.0f, 1.0f, 0, 0.1f});
}

std::unique_ptr<CEffectFilter> CBrellanParams::CreateFilter() const
{
    return ArtPaint(*this, {AtPreview(m_scale), 1, 3, m_colourStrength / 255.0f, 0.2f, std::numbers::pi_v<float> / 4, 0.2f});
}

std::unique_ptr<CEffectFilter> COilParams::CreateFilter() const
{
    // Enhance runs from 0 (high) to 3 (off).
    return ArtKuwahara(*this, AtPreview(m_brushSize / 2 + 1), float(3 - m_enhance) / 3.0f);
}

std::unique_ptr<CEffectFilter> COldMasterParams::CreateFilter() const
{
    return ArtKuwahara(*this, AtPreview(m_scale), 0.5f);
}

std::unique_ptr<CEffectFilter> CPaintAndInkParams::CreateFilter() const
{
    return ArtKuwahara(*this, AtPreview(m_brushSize / 2 + 1), m_inkLevel / 4.0f);
}

std::unique_ptr<CEffectFilter> CPencilParams::CreateFilter() const
{
    // Colour dodge of the grey picture by its blurred negative: flat areas go white, edges
    // stay as pencil lines; the edge strength deepens them, the contrast steepens them.
    const double sigma = std::max(0.5, (1 + m_strokeLength / 8.0) * m_previewScale);
    const float strength = 1 + m_edgeStrength / 25.0f, contrast = 1 + m_imageContrast / 64.0f;
    return PictureEffectFor(*this, GaussianReach(sigma), false, [=](const CPictureJob& job) {
        const int reach = GaussianReach(sigma);
        const CFloatPlane grey = LumaPlane(job.in);
        CFloatPlane negative = grey;
        for (float& v : negative.values) v = 1 - v;
        GaussianBlur(negative, sigma);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float g = grey.At(x + reach, y + reach);
                const float dodge = std::min(1.0f, g / std::max(1e-3f, 1 - negative.At(x + reach, y + reach)));
                const float line = std::clamp(1 - (1 - dodge) * strength, 0.0f, 1.0f);
                float* out = job.out.At(x, y);
                out[0] = out[1] = out[2] = std::clamp(0.5f + (line - 0.5f) * contrast, 0.0f, 1.0f);
                out[3] = job.in.At(x + reach, y + reach)[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CPointillistParams::CreateFilter() const
{
    // Round dots of the dot size, one jittered dot per grid cell, each in the colour at its
    // centre (jittered), on a pale ground of the blurred picture.
    const int dot = AtPreview(std::max(m_dotSize, 2));
    const float jitter = m_colourJitter / 200.0f;
    // Enhance, from 0 (high) to 3 (off), pushes each dot's colour away from its grey.
    const float enhance = float(3 - std::clamp(m_enhance, 0, 3)) / 6.0f;
    return PictureEffectFor(*this, 2 * dot, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x, by = job.target.top + y;
                const float* in = job.InAt(bx, by);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) out[c] = 0.6f + 0.4f * in[c];
                out[3] = in[3];
                const int gx = int(std::floor(float(bx) / float(dot))), gy = int(std::floor(float(by) / float(dot)));
                float nearest = 1e30f;
                for (int j = gy - 1; j <= gy + 1; ++j)
                    for (int i = gx - 1; i <= gx + 1; ++i) {
                        const int sx = i * dot + int(HashNoise(i, j, 83) * float(dot));
                        const int sy = j * dot + int(HashNoise(i, j, 89) * float(dot));
                        const float d = std::hypot(float(bx - sx), float(by - sy));
                        if (d > float(dot) * 0.7f || d >= nearest) continue;
                        nearest = d;
                        const float* seed = job.InAt(sx, sy);
                        const float grey = (seed[0] + seed[1] + seed[2]) / 3;
                        for (int c = 0; c < 3; ++c)
                            out[c] = std::clamp(seed[c] + (seed[c] - grey) * enhance + (HashNoise(i, j, 97 + unsigned(c)) - 0.5f) * jitter, 0.0f, 1.0f);
                    }
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CWatercolourParams::CreateFilter() const
{
    return ArtWatercolour(*this, m_previewScale, m_detail, m_canvas / 100.0f, m_edges / 100.0f);
}

std::unique_ptr<CEffectFilter> CWatercolour2Params::CreateFilter() const
{
    return ArtWatercolour(*this, m_previewScale, m_detail, 0.3f, 0.6f);
}
