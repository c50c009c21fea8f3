/*
 * Converts bitmap pixels to four floats each and back, and gives the float picture its sampling
 * and alpha steps. Reading and writing both derive sample positions, depth and colour model from
 * the same channel lookup, so a pixel goes back to the places it came from. Both run over bands of
 * rows in parallel, each row touching only its own output. The format test belongs before either
 * of them, since neither checks the bitmap itself.
 */
#include "platform/raster/filters/FloatPicture.h"

#include "platform/kernel/ColourOrder.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace {
// Where a pixel's samples lie, counted in samples rather than bytes. An alpha of -1 means the
// bitmap has none.
struct PictureChannels {
    int red = 0, green = 1, blue = 2; // sample indices of the colour; all 0 for grey
    int alpha = -1;
    bool grey = false, cmyk = false;
    int bytesPerSample = 1;
    float maxValue = 255;
};

PictureChannels PictureChannelsOf(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    PictureChannels c;
    c.alpha = layout.alphaIndex;
    c.bytesPerSample = layout.BytesPerSample();
    c.maxValue = c.bytesPerSample == 2 ? 65535.0f : 255.0f;
    switch (bitmap.GetColourOrder()) {
    case Kernel::ColourOrder::BGR: c.red = 2, c.blue = 0; break;
    case Kernel::ColourOrder::CMYK: c.cmyk = true; break;
    case Kernel::ColourOrder::Grey:
    case Kernel::ColourOrder::GreyAlpha: c.grey = true, c.red = c.green = c.blue = 0; break;
    default: break;
    }
    // With a single colour channel, indices 1 and 2 would reach alpha or the next pixel, so all
    // three colours take sample 0 whatever the colour order says.
    if (layout.ColourChannels() == 1) c.grey = true, c.red = c.green = c.blue = 0;
    return c;
}
} // namespace

unsigned QuantiseLevel(float v, float maxValue)
{
    // Rounds half away from zero as lround does, inline: the level is never negative, and
    // the sum in double precision is exact.
    return unsigned(double(std::clamp(v, 0.0f, 1.0f) * maxValue) + 0.5);
}

// Needs a picture of at least one pixel, as the clamp range is otherwise reversed.
const float* CFloatPicture::Clamped(int x, int y) const
{
    return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

void CFloatPicture::Sample(float x, float y, float out[4]) const
{
    // Clamping before the conversion to int keeps the value non-negative, so truncation rounds
    // down, and keeps x0 and y0 inside the picture.
    x = std::clamp(x, 0.0f, float(width - 1));
    y = std::clamp(y, 0.0f, float(height - 1));
    const int x0 = int(x), y0 = int(y);
    // On the last column or row the second neighbour is the first again, so nothing past the edge
    // is read; the fraction is 0 there anyway.
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const float *a = At(x0, y0), *b = At(x1, y0), *c = At(x0, y1), *d = At(x1, y1);
    for (int i = 0; i < 4; ++i) {
        const float top = a[i] + (b[i] - a[i]) * fx, bottom = c[i] + (d[i] - c[i]) * fx;
        out[i] = top + (bottom - top) * fy;
    }
}

void CFloatPicture::Premultiply()
{
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) pixels[i + c] *= pixels[i + 3];
}

void CFloatPicture::Unpremultiply()
{
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const float alpha = pixels[i + 3];
        // The test avoids dividing by zero; colour under zero alpha was already lost in the
        // multiplication.
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = alpha > 0 ? pixels[i + c] / alpha : 0.0f;
    }
}

bool PictureFormatHandled(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    return bitmap.HasPixels() && layout.IsValid() && (layout.bitsPerChannel == 8 || layout.bitsPerChannel == 16) &&
           bitmap.GetColourOrder() != Kernel::ColourOrder::KYMC;
}

CFloatPicture ReadPicture(const Kernel::CBaseBitmap& bitmap, const CRect& rect, const CRect& bounds)
{
    // Unset is enough because the loop below writes all four floats of every pixel.
    CFloatPicture picture = CFloatPicture::Unset(rect.Width(), rect.Height());
    const PictureChannels c = PictureChannelsOf(bitmap);
    const int bytesPerPixel = bitmap.GetBytesPerPixel();
    tbb::parallel_for(tbb::blocked_range<int>(0, picture.height), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            // bounds excludes its right and bottom edges, hence the - 1, and must not be empty.
            // With bounds.left 0 and rect.left -3, columns 0 to 3 of the picture all read bitmap
            // column 0.
            const int sy = std::clamp(rect.top + y, int(bounds.top), int(bounds.bottom) - 1);
            const BYTE* row = bitmap.GetBits(CPoint(0, sy));
            float* out = picture.At(0, y);
            for (int x = 0; x < picture.width; ++x, out += 4) {
                const int sx = std::clamp(rect.left + x, int(bounds.left), int(bounds.right) - 1);
                const BYTE* p = row + size_t(sx) * size_t(bytesPerPixel);
                const auto read = [&](int i) { return SampleLevel(Kernel::ReadSample(p, i, c.bytesPerSample), c.maxValue); };
                if (c.cmyk) {
                    // Samples count as ink, so light is what they leave: cyan 0.2 and black 0.5
                    // give red 0.8 × 0.5 = 0.4.
                    const float k = 1 - read(3);
                    out[0] = (1 - read(0)) * k, out[1] = (1 - read(1)) * k, out[2] = (1 - read(2)) * k;
                } else {
                    out[0] = read(c.red), out[1] = read(c.green), out[2] = read(c.blue);
                }
                out[3] = c.alpha >= 0 ? read(c.alpha) : 1.0f;
            }
        }
    });
    return picture;
}

void WritePicture(const CFloatPicture& picture, Kernel::CBaseBitmap& bitmap, CPoint at,
                  const Kernel::CBaseBitmap& keySource)
{
    const PictureChannels c = PictureChannelsOf(bitmap);
    const int bytesPerPixel = bitmap.GetBytesPerPixel();
    tbb::parallel_for(tbb::blocked_range<int>(0, picture.height), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            // Nothing is clipped here: the whole picture, placed at this offset, must lie inside
            // the bitmap.
            BYTE* p = bitmap.GetBits(CPoint(at.x, at.y + y));
            const float* in = picture.At(0, y);
            for (int x = 0; x < picture.width; ++x, in += 4, p += bytesPerPixel) {
                const auto write = [&](int i, float v) { Kernel::WriteSample(p, i, c.bytesPerSample, QuantiseLevel(v, c.maxValue)); };
                if (c.cmyk) {
                    // Read with the destination's sample size and index, so keySource must share
                    // its depth and channel order. The key is fetched before this pixel is
                    // written, so keySource may be the destination itself.
                    const unsigned key = Kernel::ReadSample(keySource.GetBits(CPoint(at.x + x, at.y + y)), 3, c.bytesPerSample);
                    const float white = 1 - float(key) / c.maxValue;
                    // Undoes the reading formula: red 0.4 under black 0.5 gives cyan 1 − 0.4 / 0.5
                    // = 0.2. Colour brighter than the black allows comes out negative and is
                    // clamped to no ink; under full black the division is skipped and the inks are
                    // 0.
                    for (int i = 0; i < 3; ++i) write(i, white > 0 ? 1 - in[i] / white : 0.0f);
                    Kernel::WriteSample(p, 3, c.bytesPerSample, key);
                } else if (c.grey) {
                    write(0, Luma(in));
                } else {
                    write(c.red, in[0]), write(c.green, in[1]), write(c.blue, in[2]);
                }
                if (c.alpha >= 0) write(c.alpha, in[3]);
            }
        }
    });
}
