#pragma once
// Pixels as the codecs exchange them with bitmaps: rows of samples in file order (grey,
// grey and alpha, red green blue, red green blue alpha), 8 or 16 bits each, 16-bit samples
// in the machine's byte order. Bitmaps keep colour pixels blue first (colour order 1).
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <vector>

namespace OndixIMG {

struct SampleLayout {
    int channels = 0;      // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    int bitsPerSample = 0; // 8 or 16

    bool HasAlpha() const { return channels == 2 || channels == 4; }
    bool IsGrey() const { return channels <= 2; }
    std::size_t RowBytes(int width) const { return std::size_t(width) * channels * (bitsPerSample / 8); }
};

// Creates target for decoded samples: grey in colour order 4, grey and alpha in 5, colour
// in order 1. False when the size is not acceptable or the bitmap cannot be made.
bool CreateForSamples(Kernel::CBaseBitmap& target, int width, int height, SampleLayout layout);
// Writes one row of samples into row y of a bitmap made by CreateForSamples.
void StoreSamples(Kernel::CBaseBitmap& target, int y, const BYTE* samples, SampleLayout layout);

// Reads the rows of any bitmap as samples. Grey, grey and alpha, RGB and RGBA bitmaps of 8 or
// 16 bits keep their own layout unless eight-bit output is asked for; every other layout
// (CMYK, 5- or 6-bit colour) is read as 8-bit RGBA.
class CSampleReader {
public:
    explicit CSampleReader(const Kernel::CBaseBitmap& source, bool eightBit = false);
    SampleLayout Layout() const { return m_layout; }
    int Width() const { return m_source.Width(); }
    int Height() const { return m_source.Height(); }
    // Fills out (Layout().RowBytes(Width()) bytes) with row y.
    void ReadRow(int y, BYTE* out) const;

private:
    const Kernel::CBaseBitmap& m_source;
    Kernel::PixelLayout m_pixel;
    SampleLayout m_layout;
    bool m_direct = false;
};

// Reads row y of any bitmap as 8-bit RGBA (width x 4 bytes).
void ReadRowRGBA8(const Kernel::CBaseBitmap& source, int y, BYTE* rgba);
// Composites 8-bit RGBA pixels over the colour 0x00BBGGRR and makes them opaque.
void FlattenOnColour(BYTE* rgba, int count, COLORREF canvas);
// The same for grey and alpha (over the canvas colour's grey) or RGBA samples of 8 or 16
// bits; layouts without alpha are left as they are.
void FlattenSamples(BYTE* samples, int count, SampleLayout layout, COLORREF canvas);
// True when any pixel of an alpha bitmap is less than fully opaque.
bool HasTransparentPixels(const Kernel::CBaseBitmap& source);

} // namespace OndixIMG
