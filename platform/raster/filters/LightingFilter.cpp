/*
 * Lights a rectangle of BGRA pixels, with rows shared out among parallel tasks. The bitmap
 * overload only checks the format and hands over to DoFromCopy; the rectangle overload does the
 * shading. With a bump texture it first builds a blurred height field of the rectangle and a
 * margin, then takes each pixel's normal from the slopes of that field. The field is complete
 * before the first output pixel is written, and shading reads only the pixel it replaces, so input
 * and output may be the same bitmap.
 */
#include "platform/raster/filters/LightingFilter.h"

#include "platform/kernel/ColourOrder.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// The bump height (0 to 1) of one BGRA pixel in a texture channel.
double LightingTexel(const BYTE* p, DWORD channel)
{
    // Luminance and any value outside the enum take the default branch. Its weights add up to 1,
    // so white gives the height 1.
    switch (channel) {
    case CLightingFilter::TextureAlpha: return p[3] / 255.0;
    case CLightingFilter::TextureRed: return p[2] / 255.0;
    case CLightingFilter::TextureGreen: return p[1] / 255.0;
    case CLightingFilter::TextureBlue: return p[0] / 255.0;
    default: return (0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0]) / 255.0;
    }
}

// Red, green and blue (0 to 1) of a 0x00BBGGRR colour.
std::array<double, 3> LightingColour(DWORD colour)
{
    // Red sits in the lowest byte: 0x000080FF gives red 1, green 128 / 255 (about 0.5) and blue 0.
    return {(colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0};
}

// A normalised Gaussian of the deviation over [-radius, radius]; a single tap without blur.
std::vector<double> LightingBlurTaps(double deviation, int radius)
{
    // Tap k is stored at index k + radius. Radius 0 must return before the loop, as the deviation
    // may then be 0 and is divided by. Dividing by the sum keeps a flat field at its height.
    std::vector<double> taps(size_t(2 * radius + 1), 1.0);
    if (radius == 0) return taps;
    double sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += taps[size_t(k + radius)] = std::exp(-k * k / (2 * deviation * deviation));
    for (double& tap : taps) tap /= sum;
    return taps;
}
} // namespace

// A blur of 100 gives radius 3 and one of 50 gives 2 (1.5 rounded up); zero or less gives 0. Above
// 500 the radius stays 15 while the deviation passed to the taps keeps growing, so the Gaussian is
// cut off at its ends.
int CLightingFilter::BumpBlurRadius() const
{
    // Three deviations, at most 15 pixels (a blur of 500 %).
    return std::clamp(int(std::ceil(3 * m_bumpBlur / 100)), 0, 15);
}

// The pixel loops step by four bytes and take blue, green, red and alpha at offsets 0 to 3, which
// holds only for this format.
bool CLightingFilter::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return bitmap.HasPixels() && bitmap.GetBitsPerPixel() == 32 && bitmap.GetColourOrder() == Kernel::ColourOrder::BGR;
}

bool CLightingFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    return bitmap && HandlesFormat(*bitmap) && DoFromCopy(bitmap);
}

bool CLightingFilter::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (IsAborting()) return false;
    if (!block.output || !HandlesFormat(*block.output)) return false;
    const Kernel::CBaseBitmap* input = block.input ? block.input : block.output;
    if (!HandlesFormat(*input)) return false;
    const CRect bounds = block.output->GetBounds() & input->GetBounds();
    const CRect rect = block.rectNow & bounds;
    // Nothing to light counts as success.
    if (rect.IsRectEmpty()) return true;

    // The bump's height field over the rectangle and its margin, edge pixels repeated, blurred
    // with the Gaussian of the bump blur in both directions.
    const bool bump = m_textureChannel != TextureNone && m_setup.m_textureDepth > 0;
    // The margin is the blur's radius plus one pixel for the slopes. At 100 % it is 4, so a
    // rectangle of 100 by 50 gets a field of 108 by 58.
    const int margin = GetReach(), fieldWidth = rect.Width() + 2 * margin, fieldHeight = rect.Height() + 2 * margin;
    std::vector<double> height;
    if (bump) {
        std::vector<double> raw(size_t(fieldWidth) * size_t(fieldHeight));
        for (int y = 0; y < fieldHeight; ++y)
            for (int x = 0; x < fieldWidth; ++x) {
                const int sx = std::clamp(rect.left - margin + x, bounds.left, int(bounds.right) - 1);
                const int sy = std::clamp(rect.top - margin + y, bounds.top, int(bounds.bottom) - 1);
                raw[size_t(y) * size_t(fieldWidth) + size_t(x)] =
                    LightingTexel(input->GetBits(CPoint(sx, sy)), m_textureChannel);
            }
        // Blurring along rows and then along columns gives the square Gaussian with far fewer
        // taps: 14 instead of 49 per cell at radius 3. The clamped indices repeat the field's
        // border, but the cells read for the slopes lie at least the blur's radius inside it, so
        // that repetition never reaches them.
        const std::vector<double> taps = LightingBlurTaps(m_bumpBlur / 100, BumpBlurRadius());
        const int reach = BumpBlurRadius();
        std::vector<double> across(raw.size());
        height.assign(raw.size(), 0.0);
        for (int y = 0; y < fieldHeight; ++y)
            for (int x = 0; x < fieldWidth; ++x)
                for (int k = -reach; k <= reach; ++k)
                    across[size_t(y) * size_t(fieldWidth) + size_t(x)] +=
                        taps[size_t(k + reach)] *
                        raw[size_t(y) * size_t(fieldWidth) + size_t(std::clamp(x + k, 0, fieldWidth - 1))];
        for (int y = 0; y < fieldHeight; ++y)
            for (int x = 0; x < fieldWidth; ++x)
                for (int k = -reach; k <= reach; ++k)
                    height[size_t(y) * size_t(fieldWidth) + size_t(x)] +=
                        taps[size_t(k + reach)] *
                        across[size_t(std::clamp(y + k, 0, fieldHeight - 1)) * size_t(fieldWidth) + size_t(x)];
    }
    const double depth = m_setup.m_textureDepth;
    const CFXPhongWarnShading& shading = m_setup.GetShadingOp();
    const std::array<double, 3> ambientColour = LightingColour(m_ambientColour);
    const std::array<double, 3> specularColour = LightingColour(m_specularColour);
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const BYTE* from = input->GetBits(CPoint(rect.left, y));
            BYTE* to = block.output->GetBits(CPoint(rect.left, y));
            for (int x = rect.left; x < rect.right; ++x, from += 4, to += 4) {
                std::array<double, 3> normal{0, 0, 1};
                if (bump) {
                    const size_t at = size_t(y - rect.top + margin) * size_t(fieldWidth) + size_t(x - rect.left + margin);
                    // Central differences over two pixels, hence the halving. With heights rising
                    // by 0.1 per pixel to the right and a depth of 10, dx is 1 and dy 0, which
                    // gives the normal (-0.71, 0, 0.71). The margin keeps all four neighbours
                    // inside the field.
                    const double dx = (height[at + 1] - height[at - 1]) * depth / 2;
                    const double dy = (height[at + size_t(fieldWidth)] - height[at - size_t(fieldWidth)]) * depth / 2;
                    const double length = std::sqrt(dx * dx + dy * dy + 1);
                    normal = {-dx / length, -dy / length, 1 / length};
                }
                // The position is the pixel's centre in bitmap coordinates, not relative to the
                // rectangle, so a pixel is lit alike whichever rectangle it is drawn in.
                const std::array<double, 3> lit =
                    shading.Shade(x + 0.5, y + 0.5, normal, {from[2] / 255.0, from[1] / 255.0, from[0] / 255.0},
                                  ambientColour, specularColour);
                // Clamping has to come before the conversion: a light sum of 1.2 would become 306
                // and wrap to 50 in a BYTE instead of staying at 255.
                to[2] = BYTE(std::lround(std::clamp(lit[0], 0.0, 1.0) * 255));
                to[1] = BYTE(std::lround(std::clamp(lit[1], 0.0, 1.0) * 255));
                to[0] = BYTE(std::lround(std::clamp(lit[2], 0.0, 1.0) * 255));
                to[3] = from[3];
            }
        }
    });
    return !IsAborting();
}
