/*
 * Compresses luminance by dividing each pixel by the brightness of its surroundings, measured over
 * as wide an area as has no strong edge. Go scales the luminance to a key, blurs it at eight
 * growing sizes, picks one size per pixel and hands the mapped plane to Recompose. The blurred
 * planes must all exist before the mapping loop, which reads them side by side. A failed
 * allocation or an abort ends the run before Recompose.
 */
#include "src/hdr/ToneMapper.h"

#include "src/hdr/FloatPlane.h"

#include <cmath>

using HdrPlanes::CreateFloatPlane;
using HdrPlanes::FloatRow;

namespace {

constexpr int kSurrounds = 8;
// Where a surround's growth counts as crossing an edge.
constexpr double kEdgeThreshold = 0.05;

} // namespace

// The worker uses this object's members, so it must have ended before they are destroyed.
CDodgeBurnToneMapper::~CDodgeBurnToneMapper()
{
    Abort();
    WaitUntilFinished(INFINITE);
}

double CDodgeBurnToneMapper::GetKey() const
{
    // Ten steps of brightness double the key: 0 gives 0.18, 10 gives 0.36.
    return 0.18 * std::pow(2.0, m_brightness / 10.0);
}

void CDodgeBurnToneMapper::Go()
{
    m_output.clear();
    m_blurred.clear();
    if (!MakeLogLuminance(false)) return;
    const int width = m_workLuminance->Width(), height = m_workLuminance->Height();
    double logSum = 0;
    for (int row = 0; row < height; ++row) {
        const float* v = FloatRow(*m_workLuminance, row);
        for (int i = 0; i < width; ++i) logSum += v[i];
    }
    const double white = m_maxLog;
    const double key = GetKey();
    // The exponential of the mean logarithm is the geometric mean, which this factor moves to the
    // key.
    const double scale = key / std::exp(logSum / (double(width) * height));

    PlanePtr scaled = CreateFloatPlane(width, height);
    if (!scaled) return;
    for (int row = 0; row < height; ++row) {
        const float* in = FloatRow(*m_luminance, row);
        float* out = FloatRow(*scaled, row);
        for (int i = 0; i < width; ++i) out[i] = float(scale * in[i]);
    }
    for (int j = 0; j < kSurrounds; ++j) {
        if (IsAborting()) return;
        // Sigma runs from 0.25 to about 6.7, and the tap radius of three sigmas from 1 to 21.
        const double sigma = 0.25 * std::pow(1.6, j);
        PlanePtr blurred = CreateFloatPlane(width, height);
        if (!blurred) return;
        HdrPlanes::SmoothBand(*scaled, *blurred, HdrPlanes::GaussianTaps(int(std::ceil(3 * sigma)), sigma), 0, height);
        m_blurred.push_back(blurred);
    }

    PlanePtr mapped = CreateFloatPlane(width, height);
    if (!mapped) return;
    const double whiteSquared = white * white;
    for (int row = 0; row < height; ++row) {
        if (IsAborting()) return;
        const float* L = FloatRow(*scaled, row);
        const float* B[kSurrounds];
        for (int j = 0; j < kSurrounds; ++j) B[j] = FloatRow(*m_blurred[size_t(j)], row);
        float* out = FloatRow(*mapped, row);
        for (int i = 0; i < width; ++i) {
            // The widest surround holds unless two neighbouring sizes differ too much; then the
            // smaller of them is taken.
            int k = kSurrounds - 1;
            for (int j = 0; j < kSurrounds - 1; ++j) {
                const double v = (B[j][i] - B[j + 1][i]) / (key * 256 / double((j + 1) * (j + 1)) + B[j][i]);
                if (std::abs(v) >= kEdgeThreshold) {
                    k = j;
                    break;
                }
            }
            // An edge at the first step leaves no usable surround, so the pixel's own value
            // serves.
            const double surround = k == 0 ? L[i] : B[k][i];
            out[i] = float(L[i] * (1 + L[i] / whiteSquared) / (1 + surround));
        }
    }
    Recompose(*mapped, *m_x, *m_y);
}
