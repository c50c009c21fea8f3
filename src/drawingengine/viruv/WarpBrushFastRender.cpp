// The warp brush's full render for the common case: 8-bit pixels with alpha, a bilinear
// source and no mask. The field is spread to the pixels of a row once per row, sample
// positions are kept in fixed point, and each pixel reads its four source pixels straight
// from the rows. With the edge rule the taps beyond the source read its edge; with the other
// rules such pixels go through the source resampler as every other render does.
#include "src/drawingengine/viruv/WarpBrush.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/BlendPixel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sample positions in fixed point: 8 bits of fraction; the four weights sum to 2^16.
constexpr int kWfBits = 8;
constexpr int kWfSteps = 1 << kWfBits;
constexpr int kWfHalf = 1 << (2 * kWfBits - 1);
// Positions up to this many pixels left of or above the source keep their floor.
constexpr int kWfOffsetPixels = 1024;
constexpr float kWfOffset = float(kWfOffsetPixels * kWfSteps);
constexpr int kWfOffsetSteps = kWfOffsetPixels * kWfSteps;

bool WfIsBgra8(const Kernel::CBaseBitmap& bitmap)
{
    return bitmap.HasPixels() && bitmap.GetBitsPerPixel() == 32 && bitmap.GetColourOrder() == Kernel::ColourOrder::BGR;
}

// One field row at a real row position, blended between the two grid rows around it.
void WfFieldRow(const CWarpField& field, double gy, std::vector<float>& row)
{
    const int h = field.Height();
    const int y0 = std::clamp(int(std::floor(gy)), 0, h - 1);
    const int y1 = std::clamp(int(std::floor(gy)) + 1, 0, h - 1);
    const float fy = gy <= 0 ? 0.0f : float(gy - std::floor(gy));
    const float* above = field.Row(y0);
    const float* below = field.Row(y1);
    row.resize(size_t(field.Width()));
    for (size_t x = 0; x < row.size(); ++x) row[x] = (1 - fy) * above[x] + fy * below[x];
}

// A field row spread to pixels: between grid points g and g + 1 the values run linearly over
// the factor's pixels; beyond the last grid point the last value holds.
void WfSpreadRow(const std::vector<float>& row, int factor, std::vector<float>& pixels)
{
    const size_t count = pixels.size();
    const float step = 1.0f / float(factor);
    for (size_t g = 0, x = 0; x < count; ++g) {
        const float a = row[std::min(g, row.size() - 1)], b = row[std::min(g + 1, row.size() - 1)];
        for (int k = 0; k < factor && x < count; ++k, ++x) pixels[x] = a + float(k) * step * (b - a);
    }
}

BYTE WfByte(float value) { return BYTE(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

} // namespace

bool CWarpBrush::RenderBilinear8(Kernel::CBaseBitmap& target, CEffectFilterProgress* progress) const
{
    const CResampler& resampler = *m_SourceResampler;
    const Kernel::CBaseBitmap& source = resampler.Acquirer().Bitmap();
    if (resampler.GetMode() != ResampleMode::Bilinear || !WfIsBgra8(source) || !WfIsBgra8(target)) return false;
    const CBlendPixelFormat format(target);
    const int sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
    const bool clampEdges = resampler.Acquirer().GetMethod() == AcquireMethod::ClampToEdge;
    // Rows are reached from the first by their stride, which may be negative (bottom-up storage).
    const BYTE* sourceTop = source.GetRow(0);
    const std::ptrdiff_t stride = sh > 1 ? source.GetRow(1) - sourceTop : 0;
    std::vector<float> rowX, rowY, dxs(static_cast<size_t>(tw)), dys(static_cast<size_t>(tw));
    std::vector<int> us(static_cast<size_t>(tw)), vs(static_cast<size_t>(tw));
    for (int y = 0; y < th; ++y) {
        const double gy = double(y) / m_Factor;
        WfFieldRow(*m_FieldX, gy, rowX);
        WfFieldRow(*m_FieldY, gy, rowY);
        WfSpreadRow(rowX, m_Factor, dxs);
        WfSpreadRow(rowY, m_Factor, dys);
        // The sample at (x + 0.5 + dx) lies between columns floor(x + dx) and the next; the
        // offset keeps the truncation a floor, the half rounds to the nearest step.
        for (int x = 0; x < tw; ++x) {
            us[size_t(x)] = int((float(x) + dxs[size_t(x)]) * kWfSteps + kWfOffset + 0.5f) - kWfOffsetSteps;
            vs[size_t(x)] = int((float(y) + dys[size_t(x)]) * kWfSteps + kWfOffset + 0.5f) - kWfOffsetSteps;
        }
        BYTE* out = target.GetRow(y);
        for (int x = 0; x < tw; ++x, out += 4) {
            const int u = us[size_t(x)], v = vs[size_t(x)];
            int x0 = u >> kWfBits, y0 = v >> kWfBits;
            int x1 = x0 + 1, y1 = y0 + 1;
            if (x0 < 0 || y0 < 0 || x1 >= sw || y1 >= sh) {
                if (!clampEdges) {
                    RenderPixel(target, format, x, y, O2DDblPoint(dxs[size_t(x)], dys[size_t(x)]));
                    continue;
                }
                x0 = std::clamp(x0, 0, sw - 1), x1 = std::clamp(x1, 0, sw - 1);
                y0 = std::clamp(y0, 0, sh - 1), y1 = std::clamp(y1, 0, sh - 1);
            }
            const int fx = u & (kWfSteps - 1), fy = v & (kWfSteps - 1);
            const BYTE* top = sourceTop + stride * y0;
            const BYTE* bottom = sourceTop + stride * y1;
            const BYTE* p[4] = {top + 4 * x0, top + 4 * x1, bottom + 4 * x0, bottom + 4 * x1};
            if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {
                const int w00 = (kWfSteps - fx) * (kWfSteps - fy), w01 = fx * (kWfSteps - fy);
                const int w10 = (kWfSteps - fx) * fy, w11 = fx * fy;
                for (int i = 0; i < 3; ++i)
                    out[i] = BYTE((w00 * p[0][i] + w01 * p[1][i] + w10 * p[2][i] + w11 * p[3][i] + kWfHalf) >> (2 * kWfBits));
                out[3] = 255;
                continue;
            }
            // Colours weighted by alpha, so that transparent pixels lend no colour.
            const float ffx = float(fx) / kWfSteps, ffy = float(fy) / kWfSteps;
            const float a[4] = {(1 - ffx) * (1 - ffy) * p[0][3], ffx * (1 - ffy) * p[1][3], (1 - ffx) * ffy * p[2][3],
                                ffx * ffy * p[3][3]};
            const float alpha = a[0] + a[1] + a[2] + a[3];
            for (int i = 0; i < 3; ++i)
                out[i] = alpha > 1e-4f ? WfByte((a[0] * p[0][i] + a[1] * p[1][i] + a[2] * p[2][i] + a[3] * p[3][i]) / alpha) : 0;
            out[3] = WfByte(alpha);
        }
        if (progress) progress->SetProgress(int(std::lround(100.0 * (y + 1) / th)));
    }
    return true;
}
