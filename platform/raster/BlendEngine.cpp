#include "platform/raster/BlendEngine.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>
#include <vector>

bool IsUsableMask(const BlendMask& mask)
{
    if (!mask.bitmap) return true;
    return mask.bitmap->HasPixels() && mask.bitmap->GetChannels() == 1;
}

void ApplyMask(const BlendMask& mask, CPoint origin, int x, int y, int count, float* coverage)
{
    const Kernel::CBaseBitmap* bitmap = mask.bitmap;
    if (!bitmap) return;
    const bool eight = bitmap->GetBitsPerChannel() == 8;
    const float scale = eight ? 1.0f / 255.0f : 1.0f / 65535.0f;
    const float outside = std::clamp(float(mask.defaultValue) * scale, 0.0f, 1.0f);
    const int my = y - origin.y + mask.offset.y;
    const int mx0 = x - origin.x + mask.offset.x;
    const bool rowInside = my >= 0 && my < bitmap->Height();
    const BYTE* row = rowInside ? bitmap->GetRow(my) : nullptr;
    for (int i = 0; i < count; ++i) {
        const int mx = mx0 + i;
        float v = outside;
        if (row && mx >= 0 && mx < bitmap->Width()) {
            v = float(Kernel::ReadSample(row, mx, eight ? 1 : 2)) * scale;
        }
        coverage[i] *= mask.invert ? 1 - v : v;
    }
}

void BlendRows(Kernel::CBaseBitmap& target, const CRect& rect, const CBlendCompositor& compositor, float opacity,
               const BlendRowSource& rowSource)
{
    const CBlendPixelFormat format(target);
    const int width = rect.Width();
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        std::vector<BlendPixel> source(static_cast<size_t>(width));
        std::vector<BlendPixel> blended(static_cast<size_t>(width));
        std::vector<float> coverage(static_cast<size_t>(width));
        for (int y = rows.begin(); y != rows.end(); ++y) {
            std::fill(coverage.begin(), coverage.end(), 1.0f);
            rowSource(rect.left, y, width, source.data(), coverage.data());
            BYTE* pixels = target.GetBits(CPoint(rect.left, y));
            format.LoadRow(pixels, blended.data(), width);
            for (int i = 0; i < width; ++i) {
                const float t = coverage[size_t(i)] * opacity;
                if (t > 0) compositor.Composite(source[size_t(i)], t, blended[size_t(i)], rect.left + i, y);
            }
            format.StoreRow(blended.data(), pixels, width);
        }
    });
}
