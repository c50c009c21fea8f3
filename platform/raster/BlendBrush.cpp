#include "platform/raster/BlendBrush.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/BlendEngine.h"
#include "platform/raster/BlendLevelRow8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

    // At for count pixels of row y from x. An 8-bit single-channel mask placed at its own size (the usual
    // dab) is read with weights computed once for the row, four bytes per pixel.
    void Row(int x, int y, int count, float* out) const
    {
        if (m_mask.GetBitsPerPixel() != 8) {
            for (int i = 0; i < count; ++i) out[i] = At(x + i, y);
            return;
        }
        if (m_scaleX != 1.0 || m_scaleY != 1.0) {
            StretchedRow(x, y, count, out);
            return;
        }
        const double u = m_origin.x + (x + 0.5 - m_left) - 0.5, v = m_origin.y + (y + 0.5 - m_top) - 0.5;
        const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
        const float fx = float(u - x0), fy = float(v - y0);
        const float w00 = (1 - fx) * (1 - fy) / 255.0f, w10 = fx * (1 - fy) / 255.0f;
        const float w01 = (1 - fx) * fy / 255.0f, w11 = fx * fy / 255.0f;
        if (fx == 0 && fy == 0) {
            // Placed on whole pixels: each pixel takes its mask sample.
            std::fill(out, out + count, 0.0f);
            if (const BYTE* bytes = RowBytes(y0)) {
                const int from = std::max(x0, int(m_rect.left)), to = std::min(x0 + count, int(m_rect.right));
                for (int mx = from; mx < to; ++mx) out[mx - x0] = bytes[mx] / 255.0f;
            }
            return;
        }
        // The two mask rows under the pixels, count + 1 samples each, 0 outside the part.
        thread_local std::vector<float> taps;
        taps.assign(2 * size_t(count + 1), 0.0f);
        float* above = taps.data();
        float* below = above + count + 1;
        const int from = std::max(x0, int(m_rect.left)), to = std::min(x0 + count + 1, int(m_rect.right));
        for (int row = 0; row < 2; ++row) {
            const BYTE* bytes = RowBytes(y0 + row);
            if (!bytes) continue;
            float* samples = row == 0 ? above : below;
            for (int mx = from; mx < to; ++mx) samples[mx - x0] = bytes[mx];
        }
        for (int i = 0; i < count; ++i)
            out[i] = w00 * above[i] + w10 * above[i + 1] + w01 * below[i] + w11 * below[i + 1];
    }

private:
    // Row for a stretched 8-bit mask (a dab between whole sizes): At's arithmetic, with the two
    // mask rows read once for the row into samples padded with two zeros on each side, so that
    // no sample is bounds-checked. The columns' positions in the padded samples are the same on
    // every row of a dab: they are worked out once, those outside held to the zeros.
    void StretchedRow(int x, int y, int count, float* out) const
    {
        const double v = m_origin.y + (y + 0.5 - m_top) * m_scaleY - 0.5;
        const int y0 = int(std::floor(v));
        const float fy = float(v - y0);
        const int first = int(m_rect.left) - kPad, width = int(m_rect.Width());
        thread_local std::vector<float> padded;
        padded.assign(2 * size_t(width + 2 * kPad), 0.0f);
        float* above = padded.data();
        float* below = above + width + 2 * kPad;
        for (int row = 0; row < 2; ++row) {
            const BYTE* bytes = RowBytes(y0 + row);
            if (!bytes) continue;
            float* samples = (row == 0 ? above : below) + kPad;
            for (int mx = 0; mx < width; ++mx) samples[mx] = bytes[m_rect.left + mx] / 255.0f;
        }
        if (m_columnsFrom != x || m_columns.size() != size_t(count)) {
            m_columnsFrom = x;
            m_columns.resize(size_t(count));
            for (int i = 0; i < count; ++i) {
                const double u = m_origin.x + (x + i + 0.5 - m_left) * m_scaleX - 0.5;
                const int x0 = int(std::floor(u));
                m_columns[size_t(i)] = {std::clamp(x0, first, int(m_rect.right)) - first, float(u - x0)};
            }
        }
        for (int i = 0; i < count; ++i) {
            const int at = m_columns[size_t(i)].at;
            const float fx = m_columns[size_t(i)].fx;
            out[i] = (1 - fy) * ((1 - fx) * above[at] + fx * above[at + 1]) +
                     fy * ((1 - fx) * below[at] + fx * below[at + 1]);
        }
    }
    float Value(int x, int y) const { return m_rect.PtInRect(CPoint(x, y)) ? MaskSample(m_mask, x, y) : 0.0f; }
    // Row y of an 8-bit mask inside the part, or none.
    const BYTE* RowBytes(int y) const { return y >= m_rect.top && y < m_rect.bottom ? m_mask.GetRow(y) : nullptr; }

    // Zeros each side of a stretched row's samples.
    static constexpr int kPad = 2;
    struct Column {
        int at; // the left sample's place in the padded samples
        float fx;
    };

    const Kernel::CBaseBitmap& m_mask;
    CRect m_rect;
    double m_left, m_top, m_scaleX, m_scaleY;
    CPoint m_origin;
    mutable std::vector<Column> m_columns; // of the row from m_columnsFrom
    mutable int m_columnsFrom = 0;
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

// The colour brush on 8-bit pixels with alpha in byte 3: the colour at its alpha, each row's
// coverage (mask times texture) through the Normal row blend, one row after another, since a dab is
// too small to gain from threads.
void PaintRows8(Kernel::CBaseBitmap& target, const CRect& rect, DWORD colour, const CPlacedMask& placed,
                const Kernel::CBaseBitmap* texture, const CRect& textureRect, const CRect& targetRect)
{
    const int width = rect.Width();
    const bool redFirst = target.GetColourOrder() == Kernel::ColourOrder::RGB;
    const BYTE r = BYTE(colour >> 16), g = BYTE(colour >> 8), b = BYTE(colour);
    const BYTE pixel[4] = {redFirst ? r : b, g, redFirst ? b : r, BYTE(colour >> 24)};
    // Scratch rows kept by each thread, so that a dab allocates nothing.
    thread_local std::vector<BYTE> source;
    thread_local std::vector<float> coverage;
    source.resize(size_t(width) * 4);
    coverage.resize(size_t(width));
    for (int i = 0; i < width; ++i) std::memcpy(&source[size_t(i) * 4], pixel, 4);
    for (int y = rect.top; y < rect.bottom; ++y) {
        placed.Row(rect.left, y, width, coverage.data());
        ApplyTexture(texture, textureRect, targetRect, rect.left, y, width, coverage.data());
        // Only the span between the first and the last covered pixel (a round dab's row) is blended.
        int first = 0, last = width;
        while (first < last && coverage[size_t(first)] <= 0) ++first;
        while (last > first && coverage[size_t(last - 1)] <= 0) --last;
        if (first < last)
            BlendNormalRow8(source.data(), target.GetBits(CPoint(rect.left + first, y)), coverage.data() + first, 255,
                            last - first);
    }
}

} // namespace

bool BlendBrushBilinear(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& mask,
                        const CRect& maskRect, const Kernel::CBaseBitmap* texture, const CRect& textureRect,
                        DWORD colour, const O2DDblRect& realRect, bool lockTransparency)
{
    CRect rect;
    if (!Prepare(target, targetRect, mask, texture, rect)) return false;
    const CBlendPixelFormat format(target);
    const CPlacedMask placed(mask, maskRect, realRect);
    if (rect.IsRectEmpty()) return true;
    if (format.IsEightBit() && format.GetModel() == CBlendPixelFormat::RGB && format.AlphaIndex() == 3 &&
        !lockTransparency && (!texture || texture->GetBitsPerChannel() == 8)) {
        PaintRows8(target, rect, colour, placed, texture, textureRect, targetRect);
        return true;
    }
    const CBlendCompositor compositor(BlendMode::Normal, lockTransparency, 7, nullptr, format.GetModel(),
                                      format.HasAlpha());
    const BlendPixel paint = BlendPixelFromColour(Kernel::ReverseColour(colour), format.GetModel());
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
