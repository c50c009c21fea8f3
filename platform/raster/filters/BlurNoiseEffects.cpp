// The effect filters of the blur and noise kinds beyond the Gaussian, median and 3 x 3 ones.
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/MedianFilter.h"
#include "platform/raster/filters/InkPointEffect.h"
#include "platform/raster/filters/MotionBlurEffect.h"
#include "platform/raster/filters/PictureEffect.h"
#include "platform/raster/filters/PictureKernels.h"
#include "platform/raster/filters/SamplePlane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {
// The mean of `count` samples along positions from `at(i)` (bitmap coordinates), bilinear.
template <class At>
void BlurAlong(const CPictureJob& job, float* out, int count, At at)
{
    float sum[4] = {};
    for (int i = 0; i < count; ++i) {
        const auto [px, py] = at(i);
        float s[4];
        job.in.Sample(px - float(job.source.left), py - float(job.source.top), s);
        for (int c = 0; c < 4; ++c) sum[c] += s[c];
    }
    for (int c = 0; c < 4; ++c) out[c] = sum[c] / float(count);
}

CPoint BlurOrigin(const CRect& frame, double fx, double fy)
{
    return CPoint(frame.left + int(std::lround(fx * frame.Width())), frame.top + int(std::lround(fy * frame.Height())));
}

// Luma and the two colour differences, and back.
std::array<float, 3> BlurToYcc(const float* p)
{
    const float y = Luma(p);
    return {y, p[2] - y, p[0] - y};
}

void BlurFromYcc(const std::array<float, 3>& ycc, float* p)
{
    p[2] = ycc[0] + ycc[1];
    p[0] = ycc[0] + ycc[2];
    p[1] = (ycc[0] - 0.299f * p[0] - 0.114f * p[2]) / 0.587f;
}

// Denoises luma and colour with non-local means of the given strengths (h of each) and
// blends the result over the input by the given shares.
std::unique_ptr<CEffectFilter> BlurNonLocalMeans(const CFilterParams& params, float lumaH, float colourH,
                                                 float lumaBlend, float colourBlend, int search)
{
    constexpr int kPatch = 1;
    const int reach = kPatch + search;
    return PictureEffectFor(params, reach, false, [=](const CPictureJob& job) {
        std::array<CFloatPlane, 3> planes;
        for (auto& plane : planes) plane = CFloatPlane(job.in.width, job.in.height);
        for (int y = 0; y < job.in.height; ++y)
            for (int x = 0; x < job.in.width; ++x) {
                const auto ycc = BlurToYcc(job.in.At(x, y));
                for (size_t c = 0; c < 3; ++c) planes[c].At(x, y) = ycc[c];
            }
        std::array<CFloatPlane, 3> clean{NonLocalMeans(planes[0], kPatch, search, lumaH),
                                         NonLocalMeans(planes[1], kPatch, search, colourH),
                                         NonLocalMeans(planes[2], kPatch, search, colourH)};
        for (int y = 0; y < job.out.height; ++y)
            for (int x = 0; x < job.out.width; ++x) {
                std::array<float, 3> ycc{};
                for (size_t c = 0; c < 3; ++c) {
                    const float blend = c == 0 ? lumaBlend : colourBlend;
                    const float before = planes[c].At(x + reach, y + reach);
                    ycc[c] = before + (clean[c].At(x + reach, y + reach) - before) * blend;
                }
                float* out = job.out.At(x, y);
                BlurFromYcc(ycc, out);
                for (int c = 0; c < 3; ++c) out[c] = std::clamp(out[c], 0.0f, 1.0f);
                out[3] = job.in.At(x + reach, y + reach)[3];
            }
    });
}

// Dust and scratches: the median of the square around each sample replaces the sample where
// the two differ by more than the threshold.
class CDustAndScratchEffect : public CEffectFilter {
public:
    CDustAndScratchEffect(int radius, int threshold) : m_radius(std::max(radius, 0)), m_threshold(threshold) {}
    int GetReach() const override { return m_radius; }
    bool Do(Kernel::CBaseBitmap* bitmap) override
    {
        if (!bitmap) return false;
        const CSampleLayout samples(*bitmap);
        if (!samples.valid) return false;
        CRasterMemoryBitmap median;
        if (!median.Create(bitmap->Width(), bitmap->Height(), bitmap->GetBitsPerPixel(), bitmap->GetColourOrder(), 0))
            return false;
        median.BitBlt(0, 0, bitmap->Width(), bitmap->Height(), bitmap, 0, 0);
        CMedianFilter filter(m_radius);
        filter.SetProgress(GetProgress());
        if (!filter.Do(&median)) return false;
        const unsigned threshold = samples.maxValue == 65535 ? unsigned(m_threshold) * 257 : unsigned(m_threshold);
        const int bytes = samples.layout.BytesPerSample();
        for (int y = 0; y < bitmap->Height(); ++y) {
            BYTE* row = bitmap->GetRow(y);
            const BYTE* medians = median.GetRow(y);
            for (int i = 0; i < bitmap->Width() * samples.layout.channels; ++i) {
                if (i % samples.layout.channels == samples.layout.alphaIndex) continue;
                const unsigned v = Kernel::ReadSample(row, i, bytes), m = Kernel::ReadSample(medians, i, bytes);
                if (unsigned(std::abs(int(v) - int(m))) > threshold) Kernel::WriteSample(row, i, bytes, m);
            }
        }
        return !IsAborting();
    }

private:
    int m_radius;
    int m_threshold;
};

// One field of diamond-square midpoint displacement over a square of side 2^n + 1.
std::vector<float> BlurPlasmaField(int side, unsigned seed, float roughness)
{
    std::vector<float> field(size_t(side) * size_t(side));
    const auto at = [&](int x, int y) -> float& { return field[size_t(y) * size_t(side) + size_t(x)]; };
    for (const int x : {0, side - 1})
        for (const int y : {0, side - 1}) at(x, y) = HashNoise(x, y, seed);
    float scale = 0.5f;
    for (int step = side - 1; step > 1; step /= 2, scale *= roughness) {
        const int half = step / 2;
        for (int y = half; y < side; y += step)
            for (int x = half; x < side; x += step)
                at(x, y) = (at(x - half, y - half) + at(x + half, y - half) + at(x - half, y + half) + at(x + half, y + half)) / 4 +
                           (HashNoise(x, y, seed) - 0.5f) * scale;
        for (int y = 0; y < side; y += half)
            for (int x = (y / half) % 2 == 0 ? half : 0; x < side; x += step) {
                float sum = 0;
                int count = 0;
                for (const auto& [dx, dy] : {std::pair{-half, 0}, {half, 0}, {0, -half}, {0, half}})
                    if (x + dx >= 0 && x + dx < side && y + dy >= 0 && y + dy < side) sum += at(x + dx, y + dy), ++count;
                at(x, y) = sum / float(count) + (HashNoise(x, y, seed) - 0.5f) * scale;
            }
    }
    return field;
}
} // namespace

std::unique_ptr<CEffectFilter> CAverageBlurParams::CreateFilter() const
{
    const int radius = std::max(m_radius, 0);
    return PictureEffectFor(*this, radius, true, [radius](const CPictureJob& job) {
        CFloatPicture blurred = job.in;
        BoxBlur(blurred, radius);
        job.out = CropPicture(blurred, radius, radius, job.out.width, job.out.height);
    });
}

std::unique_ptr<CEffectFilter> CSmartBlurParams::CreateFilter() const
{
    // Surface blur: neighbours count less the more they differ, not at all beyond 2.5 times
    // the threshold, so edges stay sharp while surfaces smooth.
    const int radius = std::max(m_radius, 0);
    const float limit = std::max(m_threshold, 1) * 2.5f / 255.0f;
    return PictureEffectFor(*this, radius, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* centre = job.in.At(x + radius, y + radius);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) {
                    float sum = 0, weights = 0;
                    for (int dy = -radius; dy <= radius; ++dy)
                        for (int dx = -radius; dx <= radius; ++dx) {
                            const float v = job.in.At(x + radius + dx, y + radius + dy)[c];
                            const float w = std::max(0.0f, 1 - std::fabs(v - centre[c]) / limit);
                            sum += w * v, weights += w;
                        }
                    out[c] = sum / weights;
                }
                out[3] = centre[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CMeanshiftFilterParams::CreateFilter() const
{
    // Mean shift in colour: each pixel's colour moves to the mean of the window's colours
    // within a colour distance of it, a few times over, settling on the mode of its surface.
    const int radius = std::max(m_radius, 1);
    const float range = float(std::clamp(m_blur, 1.0, 100.0)) / 255.0f;
    constexpr int kSteps = 5;
    return PictureEffectFor(*this, radius, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float* centre = job.in.At(x + radius, y + radius);
                float mode[3] = {centre[0], centre[1], centre[2]};
                for (int step = 0; step < kSteps; ++step) {
                    float sum[3] = {}, count = 0;
                    for (int dy = -radius; dy <= radius; ++dy)
                        for (int dx = -radius; dx <= radius; ++dx) {
                            const float* p = job.in.At(x + radius + dx, y + radius + dy);
                            const float d = std::fabs(p[0] - mode[0]) + std::fabs(p[1] - mode[1]) + std::fabs(p[2] - mode[2]);
                            if (d > range * 3) continue;
                            for (int c = 0; c < 3; ++c) sum[c] += p[c];
                            count += 1;
                        }
                    for (int c = 0; c < 3; ++c) mode[c] = sum[c] / count;
                }
                float* out = job.out.At(x, y);
                std::copy_n(mode, 3, out);
                out[3] = centre[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CMotionBlurParams::CreateFilter() const
{
    // The mean along a line of the given length through each pixel, at the angle
    // (counter-clockwise from the right), sampled every pixel.
    const int length = std::max(m_distance, 0);
    const double angle = m_angle * std::numbers::pi / 180;
    const float dx = float(std::cos(angle)), dy = float(-std::sin(angle));
    const int reach = length / 2 + 1;
    if (IsMuted()) return nullptr;
    // CMYK blurs the colour its float picture sees; the other formats take the folded kernel.
    auto floatPath = PictureEffectFor(*this, reach, true, [=](const CPictureJob& job) {
        const int count = length + 1;
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float cx = float(job.target.left + x), cy = float(job.target.top + y);
                BlurAlong(job, job.out.At(x, y), count, [&](int i) {
                    const float t = float(i) - float(length) / 2;
                    return std::pair{cx + t * dx, cy + t * dy};
                });
            }
        });
    });
    return std::make_unique<CMotionBlurEffect>(m_distance, m_angle, std::move(floatPath));
}

namespace {
// The mean of the samples on a path about the origin (a fraction of the render rectangle):
// count(rx, ry) samples for the pixel at (rx, ry) from the origin, the i-th of them at
// place(rx, ry, i, count) from the origin.
using BlurCount = std::function<int(float rx, float ry)>;
using BlurPlace = std::function<std::pair<float, float>(float rx, float ry, int i, int count)>;

std::unique_ptr<CEffectFilter> BlurAboutOrigin(const CFilterParams& params, double ox, double oy, BlurCount count,
                                               BlurPlace place)
{
    return PictureEffectFor(params, CPictureEffect::kWholeFrame, true, [=](const CPictureJob& job) {
        const CPoint origin = BlurOrigin(job.frame, ox, oy);
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float rx = float(job.target.left + x - origin.x), ry = float(job.target.top + y - origin.y);
                const int samples = std::max(1, count(rx, ry));
                BlurAlong(job, job.out.At(x, y), samples, [&](int i) {
                    const auto [px, py] = place(rx, ry, i, samples);
                    return std::pair{float(origin.x) + px, float(origin.y) + py};
                });
            }
        });
    });
}
} // namespace

std::unique_ptr<CEffectFilter> CRadialBlurParams::CreateFilter() const
{
    // Spin: the mean along the arc about the origin, up to intensity / 2 degrees either way.
    const double spread = m_intensity / 2.0 * std::numbers::pi / 180;
    return BlurAboutOrigin(
        *this, m_originX, m_originY, [=](float rx, float ry) { return int(std::hypot(rx, ry) * spread * 2) + 1; },
        [=](float rx, float ry, int i, int count) {
            const double a = count == 1 ? 0.0 : -spread + 2 * spread * i / (count - 1);
            const float c = float(std::cos(a)), s = float(std::sin(a));
            return std::pair{rx * c - ry * s, rx * s + ry * c};
        });
}

std::unique_ptr<CEffectFilter> CZoomBlurParams::CreateFilter() const
{
    // The mean along the line toward the origin, over intensity / 2 per cent of the distance.
    const float share = float(m_intensity) / 200.0f;
    return BlurAboutOrigin(
        *this, m_originX, m_originY, [=](float rx, float ry) { return int(std::hypot(rx, ry) * share) + 1; },
        [=](float rx, float ry, int i, int count) {
            const float scale = 1 - share * float(i) / float(count);
            return std::pair{rx * scale, ry * scale};
        });
}

std::unique_ptr<CEffectFilter> CDustAndScratchRemoverParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    return std::make_unique<CDustAndScratchEffect>(m_radius, m_threshold);
}

std::unique_ptr<CEffectFilter> CNoiseReductionParams::CreateFilter() const
{
    const float h = m_strength / 100.0f * 0.12f;
    return BlurNonLocalMeans(*this, h, h, 1.0f, 1.0f, 3);
}

std::unique_ptr<CEffectFilter> CDenoiseParams::CreateFilter() const
{
    return BlurNonLocalMeans(*this, m_luminanceStrength / 100.0f * 0.08f, m_colourStrength / 100.0f * 0.12f,
                             m_luminanceBlend / 100.0f, m_colourBlend / 100.0f, std::clamp(m_quality, 1, 4) + 1);
}

std::unique_ptr<CEffectFilter> CAddNoiseParams::CreateFilter() const
{
    // Uniform or Gaussian noise of the amount, in every colour channel or only the one chosen:
    // 1 to 3 red, green and blue; on a CMYK bitmap 1 to 4 black, yellow, magenta and cyan,
    // added to the inks themselves.
    if (IsMuted()) return nullptr;
    const float amount = m_amount / 100.0f;
    const bool gaussian = m_distribution == 1;
    const int channel = m_channel;
    const auto noise = [=](int x, int y, int c) {
        const unsigned seed = 17u + unsigned(c);
        float n = HashNoise(x, y, seed) - 0.5f;
        if (gaussian) {
            const float u = std::max(HashNoise(x, y, seed + 7), 1e-6f);
            n = float(std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * HashNoise(x, y, seed + 11))) / 4;
        }
        return n * amount;
    };
    auto picture = std::make_unique<CPictureEffect>(0, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const int bx = job.target.left + x, by = job.target.top + y;
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                std::copy_n(in, 4, out);
                for (int c = 0; c < 3; ++c)
                    if (channel == 0 || channel - 1 == c) out[c] = std::clamp(in[c] + noise(bx, by, c), 0.0f, 1.0f);
            }
        });
    });
    const int ink = channel == 0 ? -1 : 4 - channel; // the sample of cyan, magenta, yellow, black
    return std::make_unique<CInkPointEffect>(std::move(picture), [=](float* inks, int x, int y) {
        for (int c = 0; c < 4; ++c)
            if (ink < 0 || ink == c) inks[c] = std::clamp(inks[c] + noise(x, y, c), 0.0f, 1.0f);
    });
}

std::unique_ptr<CEffectFilter> CFilmGrainParams::CreateFilter() const
{
    // Grain: value noise on a lattice of the grain size, bilinear between lattice points, added
    // to the luma and laid over the picture at the opacity.
    const float amount = m_amount / 100.0f * 0.4f, opacity = m_opacity / 100.0f;
    const float cell = 1.0f + m_grainSize / 20.0f;
    return PictureEffectFor(*this, 0, false, [=](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            for (int x = 0; x < job.out.width; ++x) {
                const float gx = float(job.target.left + x) / cell, gy = float(job.target.top + y) / cell;
                const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
                const float fx = gx - float(ix), fy = gy - float(iy);
                const float top = HashNoise(ix, iy, 43) * (1 - fx) + HashNoise(ix + 1, iy, 43) * fx;
                const float bottom = HashNoise(ix, iy + 1, 43) * (1 - fx) + HashNoise(ix + 1, iy + 1, 43) * fx;
                const float grain = (top * (1 - fy) + bottom * fy - 0.5f) * amount * opacity;
                const float* in = job.in.At(x, y);
                float* out = job.out.At(x, y);
                for (int c = 0; c < 3; ++c) out[c] = std::clamp(in[c] + grain, 0.0f, 1.0f);
                out[3] = in[3];
            }
        });
    });
}

std::unique_ptr<CEffectFilter> CPlasmaFilterParams::CreateFilter() const
{
    // Clouds of red, green and blue from three diamond-square fields over the render
    // rectangle; the grain is the roughness. The seed fixes the clouds.
    const float roughness = 0.3f + 0.6f * float(m_grain) / 100.0f;
    const unsigned seed = unsigned(m_seed) * 3 + 1;
    return PictureEffectFor(*this, CPictureEffect::kWholeFrame, false, [=](const CPictureJob& job) {
        int side = 2;
        while (side + 1 < std::max(job.frame.Width(), job.frame.Height())) side *= 2;
        ++side;
        for (unsigned c = 0; c < 3; ++c) {
            const std::vector<float> field = BlurPlasmaField(side, seed + c, roughness);
            for (int y = 0; y < job.out.height; ++y)
                for (int x = 0; x < job.out.width; ++x)
                    job.out.At(x, y)[c] = std::clamp(field[size_t(y) * size_t(side) + size_t(x)], 0.0f, 1.0f);
        }
        for (int y = 0; y < job.out.height; ++y)
            for (int x = 0; x < job.out.width; ++x) job.out.At(x, y)[3] = job.in.At(x, y)[3];
    });
}
