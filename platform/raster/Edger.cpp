/*
 * Builds an edge map in two passes: the window and a one-pixel border are first reduced to grey
 * means, then a 3 x 3 gradient is taken at each window pixel. The picture is only pointed to, so
 * it must live until Compute has run.
 */
#include "platform/raster/Edger.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The mean of the colour channels, in 8 bits.
int EdMean(const Kernel::CBaseBitmap& bitmap, int x, int y)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const BYTE* pixel = bitmap.GetBits(CPoint(x, y));
    const int colours = std::clamp(layout.ColourChannels(), 1, 3), bytes = layout.BytesPerSample();
    int sum = 0;
    for (int c = 0; c < colours; ++c) sum += int(Kernel::ReadSample(pixel, c, bytes) >> (bytes == 2 ? 8 : 0));
    // Whole-number division drops the fraction: 10, 20 and 25 give 18.
    return sum / colours;
}

// The magnitude of a full-contrast straight step (4 x 255).
constexpr double kFullStep = 1020.0;

} // namespace

std::unique_ptr<CEdger> CEdger::CreateEdger(int, const Kernel::CBaseBitmap* image, const CRect& window)
{
    // Plain new, because make_unique cannot reach the protected constructor.
    return std::unique_ptr<CEdger>(new CEdger(image, window));
}

void CEdger::Compute()
{
    const int w = m_window.Width(), h = m_window.Height();
    if (!m_image || w <= 0 || h <= 0 || !m_map.Create(w, h, 8, Kernel::ColourOrder::Grey, 0)) return;
    const int bw = m_image->Width(), bh = m_image->Height();
    const int gw = w + 2, gh = h + 2;
    std::vector<int> grey(std::size_t(gw) * std::size_t(gh));
    for (int y = 0; y < gh; ++y) {
        // Row 0 of grey lies one above the window; at the picture's top it repeats picture row 0.
        const int sy = std::clamp(int(m_window.top) + y - 1, 0, bh - 1);
        for (int x = 0; x < gw; ++x)
            grey[std::size_t(y) * std::size_t(gw) + std::size_t(x)] =
                EdMean(*m_image, std::clamp(int(m_window.left) + x - 1, 0, bw - 1), sy);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto g = [&](int dx, int dy) { return grey[std::size_t(y + 1 + dy) * std::size_t(gw) + std::size_t(x + 1 + dx)]; };
            const int gx = g(1, -1) + 2 * g(1, 0) + g(1, 1) - g(-1, -1) - 2 * g(-1, 0) - g(-1, 1);
            const int gy = g(-1, 1) + 2 * g(0, 1) + g(1, 1) - g(-1, -1) - 2 * g(0, -1) - g(1, -1);
            // A straight step from 0 to 255 gives 1020 and so 255. A diagonal one can give gx = gy
            // = 765, magnitude about 1082, which scales to 270 and is capped.
            const double magnitude = std::sqrt(double(gx) * gx + double(gy) * gy);
            *m_map.GetBits(CPoint(x, y)) = BYTE(std::min(255L, std::lround(magnitude * 255.0 / kFullStep)));
        }
}
