#include "platform/raster/BlendBrush.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/BlendEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

float MaskSample(const Kernel::CBaseBitmap& mask, int x, int y)
{
    const int bytes = mask.GetBitsPerChannel() / 8;
    return float(Kernel::ReadSample(mask.GetBits(CPoint(x, y)), 0, bytes)) / (bytes == 1 ? 255.0f : 65535.0f);
}

// The mask part maskRect stretched over realRect, read bilinearly at target pixel centres;
// 0 outside the part.
class CPlacedMask {
public:
    CPlacedMask(const Kernel::CBaseBitmap& mask, const CRect& maskRect, const O2DDblRect& realRect)
        : m_mask(mask), m_rect(maskRect & mask.GetBounds()), m_left(realRect.left), m_top(realRect.top),
          m_scaleX(maskRect.Width() / std::max(1e-9, realRect.right - realRect.left)),
          m_scaleY(maskRect.Height() / std::max(1e-9, realRect.bottom - realRect.top)), m_origin(maskRect.TopLeft())
    {
    }

    float At(int x, int y) const
    {
        const double u = m_origin.x + (x + 0.5 - m_left) * m_scaleX - 0.5;
        const double v = m_origin.y + (y + 0.5 - m_top) * m_scaleY - 0.5;
        const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
        const float fx = float(u - x0), fy = float(v - y0);
        return (1 - fy) * ((1 - fx) * Value(x0, y0) + fx * Value(x0 + 1, y0)) +
               fy * ((1 - fx) * Value(x0, y0 + 1) + fx * Value(x0 + 1, y0 + 1));
    }

private:
    float Value(int x, int y) const { return m_rect.PtInRect(CPoint(x, y)) ? MaskSample(m_mask, x, y) : 0.0f; }

    const Kernel::CBaseBitmap& m_mask;
    CRect m_rect;
    double m_left, m_top, m_scaleX, m_scaleY;
    CPoint m_origin;
};

bool IsMaskBitmap(const Kernel::CBaseBitmap* bitmap)
{
    return bitmap && bitmap->HasPixels() && bitmap->GetChannels() == 1;
}

// Multiplies coverage by the texture part laid over the target rectangle (1 outside it).
void ApplyTexture(const Kernel::CBaseBitmap* texture, const CRect& textureRect, const CRect& targetRect, int x, int y,
                  int count, float* coverage)
{
    if (!texture) return;
    BlendMask mask;
    mask.bitmap = texture;
    mask.offset = textureRect.TopLeft();
    mask.defaultValue = texture->GetBitsPerChannel() == 8 ? 255 : 65535;
    ApplyMask(mask, targetRect.TopLeft(), x, y, count, coverage);
}

bool Prepare(const Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& mask,
             const Kernel::CBaseBitmap* texture, CRect& rect)
{
    if (!CBlendPixelFormat(target).IsValid() || !target.HasPixels() || !IsMaskBitmap(&mask) ||
        (texture && !IsMaskBitmap(texture)))
        return false;
    rect = targetRect & target.GetBounds();
    return true;
}

} // namespace

bool BlendBrushBilinear(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& mask,
                        const CRect& maskRect, const Kernel::CBaseBitmap* texture, const CRect& textureRect,
                        DWORD colour, const O2DDblRect& realRect, bool lockTransparency)
{
    CRect rect;
    if (!Prepare(target, targetRect, mask, texture, rect)) return false;
    const CBlendPixelFormat format(target);
    const CBlendCompositor compositor(BlendMode::Normal, lockTransparency, 7, nullptr, format.GetModel(),
                                      format.HasAlpha());
    const BlendPixel paint = BlendPixelFromColour(Kernel::ReverseColour(colour), format.GetModel());
    const CPlacedMask placed(mask, maskRect, realRect);
    if (!rect.IsRectEmpty())
        BlendRows(target, rect, compositor, 1.0f, [&](int x, int y, int count, BlendPixel* pixels, float* coverage) {
            for (int i = 0; i < count; ++i) {
                pixels[i] = paint;
                coverage[i] = placed.At(x + i, y);
            }
            ApplyTexture(texture, textureRect, targetRect, x, y, count, coverage);
        });
    return true;
}

bool BlendBrushBilinear(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
                        const CRect& sourceRect, const Kernel::CBaseBitmap& mask, const Kernel::CBaseBitmap* texture,
                        const CRect& textureRect, int opacity, int blendMode, const O2DDblRect& realRect,
                        bool lockTransparency, unsigned channels)
{
    CRect rect;
    if (!Prepare(target, targetRect, mask, texture, rect)) return false;
    const CBlendPixelFormat format(target), sourceFormat(source);
    if (sourceFormat.GetModel() != format.GetModel() || !source.HasPixels()) return false;
    const CBlendCompositor compositor(blendMode, lockTransparency, channels, nullptr, format.GetModel(),
                                      format.HasAlpha());
    if (!compositor.IsValid()) return false;
    // Only target pixels whose source pixel exists take part.
    const CSize shift = sourceRect.TopLeft() - targetRect.TopLeft();
    rect &= (sourceRect & source.GetBounds()) - CPoint(shift);
    const CPlacedMask placed(mask, mask.GetBounds(), realRect);
    if (!rect.IsRectEmpty() && opacity > 0)
        BlendRows(target, rect, compositor, float(std::min(opacity, 255)) / 255.0f,
                  [&](int x, int y, int count, BlendPixel* pixels, float* coverage) {
                      const BYTE* s = source.GetBits(CPoint(x + shift.cx, y + shift.cy));
                      for (int i = 0; i < count; ++i, s += sourceFormat.BytesPerPixel()) {
                          sourceFormat.Load(s, pixels[i]);
                          coverage[i] = placed.At(x + i, y);
                      }
                      ApplyTexture(texture, textureRect, targetRect, x, y, count, coverage);
                  });
    return true;
}

bool BlendSolidBrush(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& mask,
                     const CRect& maskRect, DWORD colour, int opacity, const Kernel::CBaseBitmap* texture,
                     const CRect& textureRect, int blendMode, bool lockTransparency)
{
    CRect rect;
    if (!Prepare(target, targetRect, mask, texture, rect)) return false;
    const CBlendPixelFormat format(target);
    const CBlendCompositor compositor(blendMode, lockTransparency, 7, nullptr, format.GetModel(), format.HasAlpha());
    if (!compositor.IsValid()) return false;
    const BlendPixel paint = BlendPixelFromColour(colour | 0xFF000000u, format.GetModel());
    BlendMask placed;
    placed.bitmap = &mask;
    placed.offset = maskRect.TopLeft();
    if (!rect.IsRectEmpty() && opacity > 0)
        BlendRows(target, rect, compositor, float(std::min(opacity, 255)) / 255.0f,
                  [&](int x, int y, int count, BlendPixel* pixels, float* coverage) {
                      std::fill(pixels, pixels + count, paint);
                      ApplyMask(placed, targetRect.TopLeft(), x, y, count, coverage);
                      ApplyTexture(texture, textureRect, targetRect, x, y, count, coverage);
                  });
    return true;
}
