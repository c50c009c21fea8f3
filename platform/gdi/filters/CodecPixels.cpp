/*
 * Moves pixel rows between bitmaps, which hold colour blue first, and codec samples, which run red
 * first, and composites samples with alpha over a canvas colour. A decoder calls CreateForSamples
 * once, then StoreSamples for its rows with the same layout; an encoder builds a CSampleReader,
 * sizes its buffer from Layout() and calls ReadRow. Both directions share one swapping copy, since
 * exchanging red and blue twice restores the first order. Row numbers and buffer sizes are not
 * checked here, so callers must keep them in range.
 */
#include "platform/gdi/filters/CodecPixels.h"

#include "platform/gdi/filters/ImportLib.h"

#include <algorithm>
#include <cstring>

namespace OndixIMG {

namespace {

// Anything but one or two channels counts as colour, so the channel count must be checked first,
// as CreateForSamples does.
int ColourOrderFor(SampleLayout layout)
{
    if (layout.channels == 1) return Kernel::ColourOrder::Grey;
    if (layout.channels == 2) return Kernel::ColourOrder::GreyAlpha;
    return Kernel::ColourOrder::BGR;
}

// The same of 8-bit pixels of a known size, in a loop the compiler vectorises.
template <int Channels>
void CopySwappingRedBlue8(const BYTE* from, BYTE* to, int width)
{
    for (int x = 0; x < width; ++x, from += Channels, to += Channels) {
        const BYTE first = from[0], second = from[1], third = from[2];
        to[0] = third;
        to[1] = second;
        to[2] = first;
        if constexpr (Channels == 4) to[3] = from[3];
    }
}

// Copies one row of samples, exchanging the first and third sample of colour pixels.
void CopySwappingRedBlue(const BYTE* from, BYTE* to, int width, SampleLayout layout)
{
    if (layout.bitsPerSample == 8 && layout.channels == 3) return CopySwappingRedBlue8<3>(from, to, width);
    if (layout.bitsPerSample == 8 && layout.channels == 4) return CopySwappingRedBlue8<4>(from, to, width);
    const std::size_t bytes = layout.RowBytes(width);
    // Grey rows and 16-bit colour arrive here. Colour is swapped in place after the copy: for
    // 16-bit RGBA sample is 2 and pixel 8, so bytes 0 and 1 trade with 4 and 5 while green and
    // alpha stay. The two rows must not overlap, because of memcpy.
    std::memcpy(to, from, bytes);
    if (layout.IsGrey()) return;
    const int sample = layout.bitsPerSample / 8;
    const int pixel = layout.channels * sample;
    for (int x = 0; x < width; ++x) {
        BYTE* p = to + std::size_t(x) * pixel;
        for (int i = 0; i < sample; ++i) std::swap(p[i], p[2 * sample + i]);
    }
}

bool IsDirectOrder(int order)
{
    return order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR
        || order == Kernel::ColourOrder::Grey || order == Kernel::ColourOrder::GreyAlpha;
}

} // namespace

bool CreateForSamples(Kernel::CBaseBitmap& target, int width, int height, SampleLayout layout)
{
    if (!ImportLib::IsAcceptableSize(width, height)) return false;
    if (layout.channels < 1 || layout.channels > 4) return false;
    if (layout.bitsPerSample != 8 && layout.bitsPerSample != 16) return false;
    const int bitsPerPixel = layout.channels * layout.bitsPerSample;
    if (!target.Create(width, height, bitsPerPixel, ColourOrderFor(layout), 0)) return false;
    // Bitmaps that keep their own colour order may ignore the one asked for.
    target.SetColourOrder(ColourOrderFor(layout));
    // Success of Create is not taken as proof of depth and size: StoreSamples writes by layout and
    // would overrun the rows of a bitmap with fewer bits per pixel. RGBA of 16 bits, for example,
    // must report 64 here.
    return target.GetBitsPerPixel() == bitsPerPixel && target.Width() == width && target.Height() == height;
}

// The width comes from the target, so samples must hold layout.RowBytes(target.Width()) bytes.
void StoreSamples(Kernel::CBaseBitmap& target, int y, const BYTE* samples, SampleLayout layout)
{
    CopySwappingRedBlue(samples, target.GetRow(y), target.Width(), layout);
}

CSampleReader::CSampleReader(const Kernel::CBaseBitmap& source, bool eightBit)
    : m_source(source), m_pixel(source.GetLayout())
{
    const int order = source.GetColourOrder();
    // A 16-bit source wanted as eight bits is read as RGBA even when it is grey, so Layout() then
    // says 4 channels, not 1. The reader keeps a reference to the source, which must outlive it.
    m_direct = m_pixel.IsValid() && IsDirectOrder(order) && !(eightBit && m_pixel.bitsPerChannel != 8);
    if (m_direct)
        m_layout = {m_pixel.channels, m_pixel.bitsPerChannel};
    else
        m_layout = {4, 8};
}

void CSampleReader::ReadRow(int y, BYTE* out) const
{
    if (!m_direct) {
        ReadRowRGBA8(m_source, y, out);
        return;
    }
    // RGB and grey rows already match the sample order; of the orders IsDirectOrder lets through,
    // that leaves BGR for the swap.
    if (m_source.GetColourOrder() == Kernel::ColourOrder::RGB || m_layout.IsGrey())
        std::memcpy(out, m_source.GetRow(y), m_layout.RowBytes(Width()));
    else
        CopySwappingRedBlue(m_source.GetRow(y), out, Width(), m_layout);
}

void ReadRowRGBA8(const Kernel::CBaseBitmap& source, int y, BYTE* rgba)
{
    const Kernel::PixelLayout layout = source.GetLayout();
    const int order = source.GetColourOrder();
    const BYTE* row = source.GetRow(y);
    const int width = source.Width();
    const int bytes = layout.BytesPerPixel();
    if (order == Kernel::ColourOrder::BGR && layout.bitsPerChannel == 8 && layout.channels >= 3) {
        for (int x = 0; x < width; ++x, row += bytes, rgba += 4) {
            rgba[0] = row[2];
            rgba[1] = row[1];
            rgba[2] = row[0];
            rgba[3] = layout.HasAlpha() ? row[3] : 0xFF;
        }
        return;
    }
    for (int x = 0; x < width; ++x, row += bytes, rgba += 4) {
        // UnpackColour gives red in the lowest byte and alpha in the highest, so 0x80FF4020
        // becomes the bytes 20 40 FF 80.
        const DWORD colour = Kernel::UnpackColour(order, layout, row);
        rgba[0] = BYTE(colour);
        rgba[1] = BYTE(colour >> 8);
        rgba[2] = BYTE(colour >> 16);
        rgba[3] = BYTE(colour >> 24);
    }
}

void FlattenOnColour(BYTE* rgba, int count, COLORREF canvas)
{
    FlattenSamples(rgba, count, SampleLayout{4, 8}, canvas);
}

namespace {
// Each pixel over the canvas, with the sample's largest value and the pixel's size constants so
// that the division is a multiplication and a pixel one load; opaque pixels stay as they are.
template <class Sample, unsigned Maximum, int Channels>
void FlattenTypedSamples(BYTE* samples, int count, const unsigned (&back)[3], unsigned grey)
{
    constexpr int colours = Channels - 1;
    constexpr std::size_t pixelBytes = std::size_t(Channels) * sizeof(Sample);
    for (int n = 0; n < count; ++n, samples += pixelBytes) {
        Sample pixel[4];
        std::memcpy(pixel, samples, pixelBytes);
        const std::uint64_t a = pixel[colours];
        if (a == Maximum) continue;
        for (int c = 0; c < colours; ++c) {
            const std::uint64_t under = colours == 1 ? grey : back[c];
            // Adding half of Maximum rounds to nearest: a sample of 200 with alpha 128 over 255
            // gives (25600 + 32385 + 127) / 255 = 227. The two weights add up to Maximum, so the
            // result cannot exceed it and the cast loses nothing.
            pixel[c] = Sample((pixel[c] * a + under * (Maximum - a) + Maximum / 2) / Maximum);
        }
        pixel[colours] = Sample(Maximum);
        std::memcpy(samples, pixel, pixelBytes);
    }
}
} // namespace

void FlattenSamples(BYTE* samples, int count, SampleLayout layout, COLORREF canvas)
{
    if (!layout.HasAlpha()) return;
    // Multiplying by 0x101 repeats the byte, so 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF, the
    // full 16-bit range.
    const unsigned scale = layout.bitsPerSample == 16 ? 0x101 : 1;
    const unsigned back[3] = {GetRValue(canvas) * scale, GetGValue(canvas) * scale, GetBValue(canvas) * scale};
    // A plain mean, not a weighted luminance: a pure red canvas gives 255 / 3 = 85 at 8 bits.
    const unsigned grey = (back[0] + back[1] + back[2]) / 3;
    const bool wide = layout.bitsPerSample == 16, colour = layout.channels == 4;
    if (wide && colour)
        FlattenTypedSamples<WORD, 0xFFFF, 4>(samples, count, back, grey);
    else if (wide)
        FlattenTypedSamples<WORD, 0xFFFF, 2>(samples, count, back, grey);
    else if (colour)
        FlattenTypedSamples<BYTE, 0xFF, 4>(samples, count, back, grey);
    else
        FlattenTypedSamples<BYTE, 0xFF, 2>(samples, count, back, grey);
}

bool HasTransparentPixels(const Kernel::CBaseBitmap& source)
{
    const Kernel::PixelLayout layout = source.GetLayout();
    if (!layout.HasAlpha()) return false;
    const int sample = layout.BytesPerSample();
    const int pixel = layout.BytesPerPixel();
    for (int y = 0; y < source.Height(); ++y) {
        const BYTE* p = source.GetRow(y) + layout.alphaIndex * sample;
        for (int x = 0; x < source.Width(); ++x, p += pixel) {
            WORD wide = 0xFFFF;
            // wide stays 0xFFFF for one-byte samples. Both bytes of 16-bit alpha count, so 0xFFFE
            // is already transparent.
            if (sample == 2) std::memcpy(&wide, p, 2);
            if ((sample == 2 && wide != 0xFFFF) || (sample == 1 && p[0] != 0xFF)) return true;
        }
    }
    return false;
}

} // namespace OndixIMG
