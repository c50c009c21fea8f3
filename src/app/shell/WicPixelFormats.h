#pragma once
// The imaging codecs' pixel formats {6FDDC324-4E03-4BFE-B185-3D77768DC9xx}, grouped as the
// image readers choose a target format, and each format's bits per pixel.
#include "platform/win/Guid.h"

#include <span>

// The format whose identifier ends in byte xx.
constexpr GUID WicPixelFormat(BYTE xx)
{
    return GUID{0x6FDDC324, 0x4E03, 0x4BFE, {0xB1, 0x85, 0x3D, 0x77, 0x76, 0x8D, 0xC9, xx}};
}

// Floating-point, fixed-point and half-float formats.
std::span<const GUID> WicFloatFormats();
// Integer formats with more than 8 bits per channel.
std::span<const GUID> WicDeepIntegerFormats();
// Grey formats of 2, 4 and 8 bits.
std::span<const GUID> WicSmallGreyFormats();
// 16-bit grey.
std::span<const GUID> WicGrey16Formats();
// Bits per pixel of a format; -1 for the null GUID and for unknown formats.
int WicBitsPerPixel(const GUID& format);
