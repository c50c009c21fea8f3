#pragma once
// A scene with corners for the aligner's tests: soft-edged rectangles of many greys on a
// gentle ramp, drawn analytically so that a copy seen through any transform is exact.
#include "src/hdr/tests/Brackets.h"

#include <cstdint>

namespace HdrTest {

struct SoftRect {
    double left, top, right, bottom, value;
};

inline std::vector<SoftRect> TextureRects(int width, int height, int count = 70)
{
    std::uint32_t seed = 12345;
    auto next = [&](double range) {
        seed = seed * 1664525u + 1013904223u;
        return range * ((seed >> 8) & 0xFFFF) / 65536.0;
    };
    std::vector<SoftRect> rects;
    for (int i = 0; i < count; ++i) {
        const double x = next(width - 30), y = next(height - 30);
        rects.push_back({x, y, x + 8 + next(40), y + 8 + next(40), 40 + next(80)});
    }
    return rects;
}

// Grey of the scene at (x, y), 0 … 255.
inline double TextureAt(const std::vector<SoftRect>& rects, double x, double y)
{
    auto cover = [](double a, double lo, double hi) {
        return std::clamp(a - lo + 0.5, 0.0, 1.0) * std::clamp(hi - a + 0.5, 0.0, 1.0);
    };
    double v = 40 + 0.1 * x + 0.05 * y;
    for (const SoftRect& r : rects) v += r.value * cover(x, r.left, r.right) * cover(y, r.top, r.bottom);
    return std::clamp(v, 0.0, 255.0);
}

// The scene seen through `toScene` (source pixel → scene point), grey in all three channels,
// darkened by `darker` levels.
template <class Map>
Bitmap RenderTexture(const std::vector<SoftRect>& rects, int width, int height, Map toScene, double darker = 0)
{
    Bitmap b = NewBitmap(width, height, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const O2DDblPoint p = toScene(x, y);
            const unsigned v = unsigned(std::lround(std::max(0.0, TextureAt(rects, p.x, p.y) - darker)));
            SetPixel(*b, x, y, v, v, v, 255);
        }
    return b;
}

} // namespace HdrTest
