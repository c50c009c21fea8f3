/*
 * Compresses luminance through a cumulative histogram of its logarithm, so that crowded brightness
 * ranges get more of the display's range. Go bins the work plane, caps the bins, builds the curve
 * from them, applies it to m_luminance and hands the mapped plane to Recompose. It calls
 * AnalyseOnce before it reads any plane or log limit.
 */
#include "src/hdr/ToneMapper.h"

#include "src/hdr/FloatPlane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using HdrPlanes::CreateFloatPlane;
using HdrPlanes::FloatRow;

namespace {

constexpr int kHistogramBins = 100;
// The display's log10 range at full compression.
constexpr double kDisplayLogRange = 1.5;

} // namespace

CHistogramToneMapper::~CHistogramToneMapper()
{
    // The thread must end here, while this class's part of the object still exists, because Go is
    // a member of it.
    Abort();
    WaitUntilFinished(INFINITE);
}

void CHistogramToneMapper::Analyse()
{
    MakeLogLuminance(true);
}

void CHistogramToneMapper::Go()
{
    m_output.clear();
    AnalyseOnce();
    if (!m_workLuminance) return;
    SetStage(kStageToneMapping, 6);
    const int width = m_workLuminance->Width(), height = m_workLuminance->Height();
    const double lo = m_minLog, range = double(m_maxLog) - m_minLog;
    const double e = range / kHistogramBins;

    std::array<int64_t, kHistogramBins> bins{};
    double logSum = 0;
    for (int row = 0; row < height; ++row) {
        if (IsAborting()) return;
        const float* v = FloatRow(*m_workLuminance, row);
        for (int i = 0; i < width; ++i) {
            logSum += v[i];
            // A value equal to m_maxLog gives k = 100, which the clamp puts into the last bin.
            const int k = e > 0 ? int(std::floor((v[i] - lo) / e)) : 0;
            ++bins[size_t(std::clamp(k, 0, kHistogramBins - 1))];
        }
    }
    StepProgress();

    const int64_t pixels = int64_t(width) * height;
    // Compression 100 gives 1.5, compression 0 the full range; a range of 4 at compression 40
    // gives 0.6 × 2.5 + 1.5 = 3.
    const double d = (100 - m_compression) / 100.0 * (range - kDisplayLogRange) + kDisplayLogRange;
    const double brightnessShift = (d - kDisplayLogRange) * (m_brightness / 100.0) * 0.5;
    PlanePtr mapped = CreateFloatPlane(width, height);
    if (!mapped) return;

    if (!(e > 0)) {
        // One luminance everywhere: every pixel maps as a pixel at the mean does, no bins needed.
        const float flat = float(std::pow(10.0, brightnessShift - 0.75));
        for (int row = 0; row < height; ++row) std::fill_n(FloatRow(*mapped, row), width, flat);
        // These two stand for the curve and mapping steps of the general path.
        StepProgress();
        StepProgress();
        if (Recompose(*mapped, *m_x, *m_y)) StepProgress();
        return;
    }

    // Cap every bin so the cumulative curve never rises faster than the display allows.
    const double t = e / d;
    const int64_t tolerance = pixels * 25 / 1000;
    int64_t total = pixels;
    for (;;) {
        int64_t trimmed = 0;
        int64_t running = total;
        for (int64_t& bin : bins) {
            // A bin holding the share t of all pixels rises by t × d = e, a slope of 1. With e =
            // 0.04 and d = 3, a million pixels allow 13333 per bin. Trimming lowers the total and
            // with it the ceiling, so passes repeat until one trims at most 2.5 % of the pixels.
            const int64_t ceiling = int64_t(std::floor(running * t + 0.5));
            if (bin > ceiling) {
                running -= bin - ceiling;
                trimmed += bin - ceiling;
                bin = ceiling;
            }
        }
        if (trimmed <= tolerance) break;
        total = 0;
        for (int64_t bin : bins) total += bin;
        if (IsAborting() || total < tolerance) return;
    }
    total = 0;
    for (int64_t bin : bins) total += bin;
    if (total <= 0) return;
    std::array<double, kHistogramBins + 1> cumulative{};
    int64_t below = 0;
    for (int k = 0; k < kHistogramBins; ++k) {
        cumulative[size_t(k)] = double(below) / double(total);
        below += bins[size_t(k)];
    }
    // The 101st edge lets the interpolation read k + 1 in the last bin.
    cumulative[kHistogramBins] = 1;
    auto curve = [&](double offset) {
        const int k = std::clamp(int(std::floor(offset / e)), 0, kHistogramBins - 1);
        return cumulative[size_t(k)] + (cumulative[size_t(k + 1)] - cumulative[size_t(k)]) * (offset - k * e) / e;
    };

    const double meanOffset = logSum / double(pixels) - lo;
    const double low = std::pow(10.0, lo);
    // Output 1 lies 0.75 decades, about 5.6 times, above the mapped mean; a positive shift lowers
    // it and so brightens the picture.
    const double high = std::pow(10.0, curve(meanOffset) * d + lo - brightnessShift + 0.75);
    StepProgress();

    for (int row = 0; row < height; ++row) {
        if (IsAborting()) return;
        const float* lum = FloatRow(*m_luminance, row);
        float* out = FloatRow(*mapped, row);
        for (int i = 0; i < width; ++i) {
            // The small addend keeps the logarithm finite for black, and the clamp keeps the
            // offset within the curve.
            const double v = std::clamp(std::log10(lum[i] + 0.0001), lo, double(m_maxLog));
            out[i] = float((std::pow(10.0, curve(v - lo) * d + lo) - low) / (high - low));
        }
    }
    StepProgress();
    if (Recompose(*mapped, *m_x, *m_y)) StepProgress();
}
