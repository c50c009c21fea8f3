// The warp brush's full render for the common case: 8-bit pixels with alpha, a bilinear
// source and no mask. The field is blended between its rows once per row, and each pixel
// reads its four source pixels straight from the rows; pixels whose taps leave the source
// go through the source resampler and its edge rule as every other render does.
#include "src/drawingengine/viruv/WarpBrush.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/BlendPixel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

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
    row.resize(size_t(field.Width()));
    for (int x = 0; x < field.Width(); ++x) row[size_t(x)] = (1 - fy) * field.Clamped(x, y0) + fy * field.Clamped(x, y1);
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
    const int fw = m_FieldX->Width();
    // The grid position of each column, as whole cell and fraction, made once.
    std::vector<int> cell(static_cast<size_t>(tw)), next(static_cast<size_t>(tw));
    std::vector<float> fraction(static_cast<size_t>(tw));
    for (int x = 0; x < tw; ++x) {
        const double gx = double(x) / m_Factor;
        const int g = int(std::floor(gx));
        cell[size_t(x)] = std::clamp(g, 0, fw - 1);
        next[size_t(x)] = std::clamp(g + 1, 0, fw - 1);
        fraction[size_t(x)] = float(gx - g);
    }
    std::vector<float> rowX, rowY;
    for (int y = 0; y < th; ++y) {
        const double gy = double(y) / m_Factor;
        WfFieldRow(*m_FieldX, gy, rowX);
        WfFieldRow(*m_FieldY, gy, rowY);
        BYTE* out = target.GetRow(y);
        for (int x = 0; x < tw; ++x, out += 4) {
            const size_t c0 = size_t(cell[size_t(x)]), c1 = size_t(next[size_t(x)]);
            const float f = fraction[size_t(x)];
            const float dx = rowX[c0] + f * (rowX[c1] - rowX[c0]);
            const float dy = rowY[c0] + f * (rowY[c1] - rowY[c0]);
            // Pixel centres: the sample at (x + 0.5 + dx) lies between columns floor(x + dx) and the next.
            const float u = float(x) + dx, v = float(y) + dy;
            const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
            if (x0 < 0 || y0 < 0 || x0 + 1 >= sw || y0 + 1 >= sh) {
                RenderPixel(target, format, x, y, O2DDblPoint(dx, dy));
                continue;
            }
            const float fx = u - float(x0), fy = v - float(y0);
            const BYTE* top = source.GetRow(y0) + 4 * x0;
            const BYTE* bottom = source.GetRow(y0 + 1) + 4 * x0;
            const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            const BYTE* p[4] = {top, top + 4, bottom, bottom + 4};
            if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {
                for (int i = 0; i < 3; ++i)
                    out[i] = WfByte(w[0] * p[0][i] + w[1] * p[1][i] + w[2] * p[2][i] + w[3] * p[3][i]);
                out[3] = 255;
                continue;
            }
            // Colours weighted by alpha, so that transparent pixels lend no colour.
            const float a[4] = {w[0] * p[0][3], w[1] * p[1][3], w[2] * p[2][3], w[3] * p[3][3]};
            const float alpha = a[0] + a[1] + a[2] + a[3];
            for (int i = 0; i < 3; ++i)
                out[i] = alpha > 1e-4f ? WfByte((a[0] * p[0][i] + a[1] * p[1][i] + a[2] * p[2][i] + a[3] * p[3][i]) / alpha) : 0;
            out[3] = WfByte(alpha);
        }
        if (progress) progress->SetProgress(int(std::lround(100.0 * (y + 1) / th)));
    }
    return true;
}
