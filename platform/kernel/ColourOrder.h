#pragma once
// Colour orders and the pixel layouts that go with them. A colour value passed to or
// returned from bitmap operations is 0xAABBGGRR (red in the low byte, alpha on top).
#include "platform/win/WinTypes.h"

namespace Kernel {

namespace ColourOrder {
enum Type {
    RGB = 0,       // red byte first
    BGR = 1,       // blue byte first: the usual order
    CMYK = 2,      // cyan, magenta, yellow, black, then alpha when there is one
    KYMC = 3,      // the reverse of CMYK; kept and stored raw only
    Grey = 4,      // one grey channel
    GreyAlpha = 5, // grey, then alpha
};
constexpr int kCount = 6;
} // namespace ColourOrder

// Names of the colour orders for property lists, ending with an empty string.
const char* const* GetColourOrderNames();

// How the pixels of one colour order and depth are laid out in memory.
struct PixelLayout {
    int channels = 0;       // samples per pixel, alpha included
    int bitsPerChannel = 0; // 8 or 16
    int alphaIndex = -1;    // sample index of alpha, -1 without one

    bool IsValid() const { return channels > 0; }
    bool HasAlpha() const { return alphaIndex >= 0; }
    int BytesPerSample() const { return bitsPerChannel / 8; }
    int BytesPerPixel() const { return channels * BytesPerSample(); }
    int ColourChannels() const { return HasAlpha() ? channels - 1 : channels; }
};

// The layout of a colour order at a depth; an invalid layout for combinations no bitmap uses.
// Orders 0 and 1: 8, 16 (one channel), 24, 48 (three), 32, 64 (four, alpha last).
// Orders 2 and 3: 32, 64 (four), 40, 80 (four and alpha). Order 4: 8, 16. Order 5: 16, 32.
PixelLayout GetPixelLayout(int colourOrder, int bitsPerPixel);

// 8-bit values widen to 16 bits by x 257 and narrow by / 257 with rounding.
constexpr WORD Widen8To16(BYTE v) { return WORD(v * 257); }
constexpr BYTE Narrow16To8(unsigned v) { return BYTE((v + 128) / 257); }

// Sample index of a pixel as an unsigned value, for 1- or 2-byte samples.
inline unsigned ReadSample(const BYTE* pixel, int index, int bytesPerSample)
{
    if (bytesPerSample == 1) return pixel[index];
    return unsigned(pixel[2 * index]) | (unsigned(pixel[2 * index + 1]) << 8);
}
inline void WriteSample(BYTE* pixel, int index, int bytesPerSample, unsigned value)
{
    if (bytesPerSample == 1) {
        pixel[index] = BYTE(value);
        return;
    }
    pixel[2 * index] = BYTE(value);
    pixel[2 * index + 1] = BYTE(value >> 8);
}

// Writes the colour 0xAABBGGRR into one pixel of the layout, in the order's byte order.
// Single-channel layouts take the colour's low byte (8 bits) or low 16 bits (16 bits) as
// they stand; CMYK takes the complement of red, green and blue with no black.
void PackColour(int colourOrder, const PixelLayout& layout, DWORD colour, BYTE* pixel);
// Reads one pixel of the layout back as 0xAABBGGRR; alpha is 0xFF for layouts without one.
DWORD UnpackColour(int colourOrder, const PixelLayout& layout, const BYTE* pixel);

} // namespace Kernel
