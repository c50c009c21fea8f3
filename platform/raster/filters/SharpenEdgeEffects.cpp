// The effect filters of the sharpen and edge kinds.
#include "platform/raster/filters/BlurDifferenceEffect.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PictureKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A 3 x 3 sharpening kernel: the centre against its four side neighbours at the weight.
std::unique_ptr<CEffectFilter> EdgeSharpen3(const CFilterParams& params, float weight)
{
    const std::vector<float> kernel{0, -weight, 0, -weight, 1 + 4 * weight, -weight, 0, -weight, 0};
    return PictureEffectFor(params, 1, true, [kernel](const CPictureJob& job) { Convolve(job.in, job.out, kernel, 3, 1, 0); });
}

// The Sobel gradients of one channel (or of luma, channel 3) at a pixel of the picture.
std::pair<float, float> EdgeSobel(const CFloatPicture& picture, int x, int y, int channel)
{
    const auto v = [&](int dx, int dy) {
        const float* p = picture.Clamped(x + dx, y + dy);
        return channel == 3 ? Luma(p) : p[channel];
    };
    const float gx = (v(1, -1) + 2 * v(1, 0) + v(1, 1)) - (v(-1, -1) + 2 * v(-1, 0) + v(-1, 1));
    const float gy = (v(-1, 1) + 2 * v(0, 1) + v(1, 1)) - (v(-1, -1) + 2 * v(0, -1) + v(1, -1));
    return {gx / 4, gy / 4};
}

// Unsharp masking where keep(x, y) of the job's input marks an edge: value + amount × (value −
// Gaussian blur).
template <class Keep>
void EdgeUnsharp(const CPictureJob& job, double sigma, float amount, Keep keep)
{
    const int reach = GaussianReach(sigma);
    CFloatPicture blurred = job.in;
    GaussianBlur(blurred, sigma);
    ForPictureRows(job.out.height, [&](int y) {
        for (int x = 0; x < job.out.width; ++x) {
            const float* in = job.in.At(x + reach, y + reach);
            const float* soft = blurred.At(x + reach, y + reach);
            float* out = job.out.At(x, y);
            const bool sharpen = keep(x + reach, y + reach);
            for (int c = 0; c < 3; ++c) {
                const float difference = in[c] - soft[c];
                out[c] = sharpen ? std::clamp(in[c] + amount * difference, 0.0f, 1.0f) : in[c];
            }
            out[3] = in[3];
        }
    });
}
} // namespace

std::unique_ptr<CEffectFilter> CSharpenParams::CreateFilter() const
{
    return EdgeSharpen3(*this, 0.25f);
}

std::unique_ptr<CEffectFilter> CSharpenMoreParams::CreateFilter() const
{
    return EdgeSharpen3(*this, 0.6f);
}

std::unique_ptr<CEffectFilter> CSharpenEdgesParams::CreateFilter() const
{
    // An unsharp mask that acts only where the luma's gradient marks an edge.
    constexpr double kSigma = 1.0;
    return PictureEffectFor(*this, GaussianReach(kSigma) + 1, false, [](const CPictureJob& job) {
        EdgeUnsharp(job, kSigma, 1.5f, [&](int x, int y) {
            const auto [gx, gy] = EdgeSobel(job.in, x, y, 3);
            return std::hypot(gx, gy) > 0.04f;
        });
    });
}

std::unique_ptr<CEffectFilter> CUnsharpMaskParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    return std::make_unique<CBlurDifferenceEffect>(
        m_radius, BlurDifference{.keep = 1, .gain = float(m_amount), .threshold = float(m_threshold) / 255.0f});
}

std::unique_ptr<CEffectFilter> CHighPassParams::CreateFilter() const
{
    // What the Gaussian blur of the radius takes away, about mid-grey.
    if (IsMuted()) return nullptr;
    return std::make_unique<CBlurDifferenceEffect>(m_radius, BlurDifference{.keep = 0, .gain = 1, .offset = 0.5f});
}

std::unique_ptr<CEffectFilter> CFindAllEdgesParams::CreateFilter() const
{
    // Dark lines on white: one minus the Sobel gradient magnitude of each channel.
    return PictureEffectFor(*this, 1, false, [](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) {
                    const auto [gx, gy] = EdgeSobel(job.in, x + 1, y + 1, c);
                    out[c] = std::clamp(1 - 2 * std::hypot(gx, gy), 0.0f, 1.0f);
                }
                out[3] = job.in.At(x + 1, y + 1)[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CEmbossFilterParams::CreateFilter() const
{
    // Mid-grey plus the luma's difference across the depth along the angle, times the amount.
    const double angle = m_angle * std::numbers::pi / 180;
    const float half = std::max(m_depth, 1) / 2.0f;
    const float dx = float(std::cos(angle)) * half, dy = float(-std::sin(angle)) * half;
    const float amount = m_amount / 100.0f;
    const int reach = int(std::ceil(half)) + 1;
    return PictureEffectFor(*this, reach, false, [=](const CPictureJob& job) {
        const auto luma = [&](float x, float y) {
            float p[4];
            job.in.Sample(x, y, p);
            return Luma(p);
        };
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float cx = float(x + reach), cy = float(y + reach);
                const float relief = 0.5f + (luma(cx + dx, cy + dy) - luma(cx - dx, cy - dy)) * amount;
                float* out = job.out.At(x, y);
                out[0] = out[1] = out[2] = std::clamp(relief, 0.0f, 1.0f);
                out[3] = job.in.At(x + reach, y + reach)[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CGlowingEdgesParams::CreateFilter() const
{
    // The gradient magnitude of each channel of the smoothed picture, bright on black.
    const double sigma = m_smoothness / 4.0;
    const float gain = 1 + m_brightness / 10.0f;
    const int reach = (sigma > 0 ? GaussianReach(sigma) : 0) + 1;
    return PictureEffectFor(*this, reach, false, [=](const CPictureJob& job) {
        CFloatPicture smooth = job.in;
        GaussianBlur(smooth, sigma);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) {
                    const auto [gx, gy] = EdgeSobel(smooth, x + reach, y + reach, c);
                    out[c] = std::clamp(std::hypot(gx, gy) * gain, 0.0f, 1.0f);
                }
                out[3] = job.in.At(x + reach, y + reach)[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CTraceContourParams::CreateFilter() const
{
    // In each channel, the pixels where the level is crossed toward a right or lower
    // neighbour draw dark on white: those below the level (edge 0) or at or above it (edge 1).
    const float level = m_level / 255.0f;
    const bool upper = m_edge == 1;
    return PictureEffectFor(*this, 1, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* p = job.in.At(x + 1, y + 1);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) {
                    const bool above = p[c] >= level;
                    const bool crossed = (job.in.At(x + 2, y + 1)[c] >= level) != above || (job.in.At(x + 1, y + 2)[c] >= level) != above;
                    out[c] = crossed && above == upper ? 0.0f : 1.0f;
                }
                out[3] = p[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CSolarizeParams::CreateFilter() const
{
    // Values above the threshold are turned over.
    const float threshold = m_threshold / 255.0f;
    return PointEffectFor(*this, [threshold](float* p) {
        for (int c = 0; c < 3; ++c)
            if (p[c] > threshold) p[c] = 1 - p[c];
    });
}
