/*
 * The constructor turns radiance into luminance Y and the chromaticities x and y, so that a tone
 * mapper changes luminance alone and Recompose puts the stored colour back on it. MakeLogLuminance
 * supplies a log plane and its range to work from, and AnalyseOnce keeps Analyse from running
 * twice. A pixel too dark to have a chromaticity is stored as zeros, which Recompose recognises by
 * its y.
 */
#include "src/hdr/ToneMapper.h"

#include "src/hdr/FloatPlane.h"

#include <algorithm>
#include <cmath>

using HdrPlanes::CreateFloatPlane;
using HdrPlanes::FloatRow;

namespace {

// A sample as radiance: not a number and negatives count as none, anything above 10^30
// (infinity too) as 10^30, so that every sum and log taken of it stays finite.
double Radiance(float v)
{
    constexpr float kBrightest = 1e30f;
    return v > 0 ? std::min(v, kBrightest) : 0.0;
}

} // namespace

CToneMapper::CToneMapper(const Planes& blueGreenRed)
{
    SetStage(kStageToneMapping, 0);
    const int width = blueGreenRed[0]->Width(), height = blueGreenRed[0]->Height();
    m_luminance = CreateFloatPlane(width, height);
    m_x = CreateFloatPlane(width, height);
    m_y = CreateFloatPlane(width, height);
    if (!m_luminance || !m_x || !m_y) return;
    for (int row = 0; row < height; ++row) {
        const float* b = FloatRow(*blueGreenRed[0], row);
        const float* g = FloatRow(*blueGreenRed[1], row);
        const float* r = FloatRow(*blueGreenRed[2], row);
        float* lum = FloatRow(*m_luminance, row);
        float* xs = FloatRow(*m_x, row);
        float* ys = FloatRow(*m_y, row);
        for (int i = 0; i < width; ++i) {
            const double R = Radiance(r[i]), G = Radiance(g[i]), B = Radiance(b[i]);
            const double X = 0.412453 * R + 0.357580 * G + 0.180423 * B;
            const double Y = 0.212671 * R + 0.715160 * G + 0.072169 * B;
            const double Z = 0.019334 * R + 0.119193 * G + 0.950227 * B;
            const double sum = X + Y + Z;
            // Near black the ratios below would be unstable or 0 / 0.
            if (!(sum >= 1e-7)) {
                lum[i] = xs[i] = ys[i] = 0;
                continue;
            }
            lum[i] = float(Y);
            // Z needs no plane of its own, since its share is 1 - x - y.
            xs[i] = float(X / sum);
            ys[i] = float(Y / sum);
        }
    }
}

CToneMapper::~CToneMapper()
{
    // The derived part is already gone at this point, so a kind whose Go uses its own fields has
    // to end the run in its own destructor.
    Abort();
    WaitUntilFinished(INFINITE);
}

bool CToneMapper::AnalyseOnce()
{
    if (m_analysed) return false;
    Analyse();
    m_analysed = true;
    return true;
}

bool CToneMapper::MakeLogLuminance(bool base10)
{
    if (!m_luminance) return false;
    const int width = m_luminance->Width(), height = m_luminance->Height();
    m_workLuminance = CreateFloatPlane(width, height);
    if (!m_workLuminance) return false;
    float lo = HUGE_VALF, hi = -HUGE_VALF;
    for (int row = 0; row < height; ++row) {
        const float* in = FloatRow(*m_luminance, row);
        float* out = FloatRow(*m_workLuminance, row);
        for (int i = 0; i < width; ++i) {
            // The offset keeps the log of a black pixel finite: -4 in base 10, about -9.21 in base
            // e.
            out[i] = float(base10 ? std::log10(in[i] + 0.0001) : std::log(in[i] + 0.0001));
            lo = std::min(lo, out[i]);
            hi = std::max(hi, out[i]);
        }
    }
    m_minLog = lo;
    m_maxLog = hi;
    return true;
}

namespace {

float DisplayEncode(double v)
{
    // Colours outside the display's range give negative or too large values, which are cut before
    // the power is taken.
    v = std::clamp(v, 0.0, 1.0);
    return float(v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

} // namespace

bool CToneMapper::Recompose(const Kernel::CBaseBitmap& mapped, const Kernel::CBaseBitmap& x,
                            const Kernel::CBaseBitmap& y)
{
    const int width = mapped.Width(), height = mapped.Height();
    Planes rgb(3);
    for (PlanePtr& plane : rgb)
        if (!(plane = CreateFloatPlane(width, height))) return false;
    const double black = m_blackPoint / 1000.0;
    for (int row = 0; row < height; ++row) {
        if (IsAborting()) return false;
        const float* lum = FloatRow(mapped, row);
        const float* xs = FloatRow(x, row);
        const float* ys = FloatRow(y, row);
        float* out[3] = {FloatRow(*rgb[0], row), FloatRow(*rgb[1], row), FloatRow(*rgb[2], row)};
        for (int i = 0; i < width; ++i) {
            if (ys[i] <= 1e-7f) {
                out[0][i] = out[1][i] = out[2][i] = 0;
                continue;
            }
            const double Y = std::max(0.0, lum[i] - black);
            // X and Z scale with Y, so the chromaticity survives the new luminance. With x =
            // 0.3127, y = 0.3290 and Y = 0.5, X is about 0.475 and Z about 0.545, and all three
            // channels come to about 0.5 before encoding.
            const double X = xs[i] * Y / ys[i];
            const double Z = (1 - xs[i] - ys[i]) * Y / ys[i];
            out[0][i] = DisplayEncode(3.240479 * X - 1.53715 * Y - 0.498535 * Z);
            out[1][i] = DisplayEncode(-0.969256 * X + 1.875992 * Y + 0.041556 * Z);
            out[2][i] = DisplayEncode(0.055648 * X - 0.204043 * Y + 1.057311 * Z);
        }
    }
    // The planes are handed over only after the last row; an early return leaves m_output as it
    // was.
    m_output = std::move(rgb);
    return true;
}
