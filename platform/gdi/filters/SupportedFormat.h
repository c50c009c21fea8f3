#pragma once
// Kernel::SupportedFormat: the pixel formats as a set of bits, so that a filter can say which
// output formats it writes and an export can name the one it wants.
#include "platform/win/WinTypes.h"

namespace Kernel {

namespace SupportedFormat {
enum Type : DWORD {
    None = 0,
    Mono = 0x1,
    Palette4 = 0x2,
    Palette8 = 0x4,
    RGB555 = 0x8,
    RGB565 = 0x10,
    RGB24 = 0x200,
    RGBA32 = 0x400,
    CMYK32 = 0x800,
    CMYKA40 = 0x1000,
    Grey8 = 0x2000,
    Grey16 = 0x4000,
    GreyAlpha16 = 0x8000,
    CMYK64 = 0x10000,
    CMYKA80 = 0x20000,
    RGB48 = 0x40000,
    RGBA64 = 0x80000,
};
} // namespace SupportedFormat

// Bits per pixel of a single format; 0 for none or a set of several.
int BitsPerPixel(DWORD format);
bool IsMONO(DWORD format);
bool FormatHasAlpha(DWORD format);
// The format a bitmap of that colour order and depth holds; None for layouts without one.
SupportedFormat::Type FormatOfLayout(int colourOrder, int bitsPerPixel);
// The format of supported nearest to wanted: wanted itself when supported, else the one of
// the same kind (grey, colour, CMYK, palette), then the same presence of alpha, then the
// closest depth, the deeper one on a tie.
// None when nothing is supported.
SupportedFormat::Type NearestSupportedFormat(DWORD wanted, DWORD supported);

} // namespace Kernel
