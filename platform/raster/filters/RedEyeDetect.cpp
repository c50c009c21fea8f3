/*
 * Finds a patch of strongly red pixels near a point and returns its bounds. FindRedEye scales a
 * pixel's samples to 0 to 1 and lets RedEyeWeight judge them; FloodRedPatch uses that test to find
 * a starting pixel and spread from it, reporting each pixel back so that the bounds can grow. The
 * window is clipped to the bitmap first, which keeps the pixel reads inside it.
 */
#include "platform/raster/filters/RedEyeDetect.h"

#include "platform/kernel/ColourOrder.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace OndixRaster {

float RedEyeWeight(const float* p, float threshold)
{
    const float redness = p[0] - std::max(p[1], p[2]);
    if (redness <= threshold || p[0] <= 0) return 0;
    // At threshold 0.25 a pixel of 0.8, 0.3, 0.2 has redness 0.5 and weight 0.25 / 0.75, about
    // 0.33. The floor of 0.05 keeps the divisor above zero as the threshold nears 1.
    return std::clamp((redness - threshold) / std::max(0.05f, 1 - threshold), 0.0f, 1.0f);
}

void FloodRedPatch(const CRect& window, CPoint point, int reach, const std::function<bool(CPoint)>& red,
                   const std::function<void(CPoint)>& mark)
{
    std::optional<CPoint> seed;
    // Searches growing squares, so nearness is the larger of the two axis distances, and ties go
    // to the topmost, then leftmost pixel. A reach below 4 tests the point alone.
    for (int radius = 0; radius <= reach / 4 && !seed; ++radius)
        for (int y = point.y - radius; y <= point.y + radius && !seed; ++y)
            for (int x = point.x - radius; x <= point.x + radius && !seed; ++x)
                if (window.PtInRect({x, y}) && red({x, y})) seed = CPoint(x, y);
    if (!seed) return;
    std::vector<bool> seen(size_t(window.Width()) * size_t(window.Height()), false);
    const auto visit = [&](CPoint p) {
        // flag is a vector<bool> proxy, so assigning to it changes seen; declared as bool it would
        // be a mere copy.
        auto flag = seen[size_t(p.y - window.top) * size_t(window.Width()) + size_t(p.x - window.left)];
        const bool first = !flag;
        flag = true;
        return first;
    };
    std::vector<CPoint> pending{*seed};
    visit(*seed);
    while (!pending.empty()) {
        const CPoint p = pending.back();
        pending.pop_back();
        mark(p);
        // The window test must come first, as visit computes an index from the position. Pixels
        // are flagged when pushed, so none enters pending twice; diagonal contact does not join
        // patches.
        for (const CPoint next : {CPoint(p.x + 1, p.y), CPoint(p.x - 1, p.y), CPoint(p.x, p.y + 1), CPoint(p.x, p.y - 1)})
            if (window.PtInRect(next) && red(next) && visit(next)) pending.push_back(next);
    }
}

CRect FindRedEye(const Kernel::CBaseBitmap& bitmap, CPoint point, int reach, int tolerance)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const bool bgr = bitmap.GetColourOrder() == Kernel::ColourOrder::BGR && layout.ColourChannels() == 3;
    if (!bgr || !bitmap.HasPixels()) return CRect(point, point);
    const int bytes = layout.BytesPerSample();
    const float top = bytes == 1 ? 255.0f : 65535.0f, threshold = RedEyeThreshold(tolerance);
    // Right and bottom are exclusive, hence the + 1: a reach of 10 spans 21 pixels before
    // clipping.
    const CRect window = CRect(point.x - reach, point.y - reach, point.x + reach + 1, point.y + reach + 1) & bitmap.GetBounds();
    const auto red = [&](CPoint p) {
        const BYTE* pixel = bitmap.GetBits(p);
        const float rgb[3] = {Kernel::ReadSample(pixel, 2, bytes) / top, Kernel::ReadSample(pixel, 1, bytes) / top,
                              Kernel::ReadSample(pixel, 0, bytes) / top};
        return RedEyeWeight(rgb, threshold) > 0;
    };
    CRect bounds;
    bool found = false;
    FloodRedPatch(window, point, reach, red, [&](CPoint p) {
        const CRect pixel(p.x, p.y, p.x + 1, p.y + 1);
        bounds = found ? (bounds | pixel) : pixel;
        found = true;
    });
    return found ? bounds : CRect(point, point);
}

} // namespace OndixRaster
