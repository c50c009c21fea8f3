/*
 * Works out the depth, kind and alpha of pixel format bits and picks a substitute when a wanted
 * format is not on offer. The small lookups compare the whole value, so they answer for a single
 * bit and not for a set. NearestSupportedFormat therefore splits the supported set into single
 * bits and scores them one by one with those lookups. No state is kept between calls.
 */
#include "platform/gdi/filters/SupportedFormat.h"

#include "platform/kernel/ColourOrder.h"

#include <cstdlib>

namespace Kernel {

namespace {

enum class Family { Palette, Colour, Grey, Cmyk };

Family FamilyOf(DWORD format)
{
    using namespace SupportedFormat;
    switch (format) {
    case Mono:
    case Palette4:
    case Palette8: return Family::Palette;
    case Grey8:
    case Grey16:
    case GreyAlpha16: return Family::Grey;
    case CMYK32:
    case CMYKA40:
    case CMYK64:
    case CMYKA80: return Family::Cmyk;
    // None and sets of several bits land here too and count as colour.
    default: return Family::Colour;
    }
}

} // namespace

int BitsPerPixel(DWORD format)
{
    using namespace SupportedFormat;
    switch (format) {
    case Mono: return 1;
    case Palette4: return 4;
    case Palette8:
    case Grey8: return 8;
    case RGB555:
    case RGB565:
    case Grey16:
    case GreyAlpha16: return 16;
    case RGB24: return 24;
    case RGBA32:
    case CMYK32: return 32;
    case CMYKA40: return 40;
    case RGB48: return 48;
    case RGBA64:
    case CMYK64: return 64;
    case CMYKA80: return 80;
    default: return 0;
    }
}

bool IsMONO(DWORD format) { return format == SupportedFormat::Mono; }

bool FormatHasAlpha(DWORD format)
{
    using namespace SupportedFormat;
    return format == RGBA32 || format == RGBA64 || format == GreyAlpha16 || format == CMYKA40 || format == CMYKA80;
}

SupportedFormat::Type FormatOfLayout(int colourOrder, int bitsPerPixel)
{
    using namespace SupportedFormat;
    switch (colourOrder) {
    case ColourOrder::RGB:
    case ColourOrder::BGR:
        switch (bitsPerPixel) {
        case 24: return RGB24;
        case 32: return RGBA32;
        case 48: return RGB48;
        case 64: return RGBA64;
        // Eight and 16 bits in a colour order count as grey, so RGB555 and RGB565 are not returned
        // for any layout.
        default: return bitsPerPixel == 8 ? Grey8 : bitsPerPixel == 16 ? Grey16 : None;
        }
    case ColourOrder::CMYK:
        switch (bitsPerPixel) {
        case 32: return CMYK32;
        case 40: return CMYKA40;
        case 64: return CMYK64;
        case 80: return CMYKA80;
        default: return None;
        }
    case ColourOrder::Grey: return bitsPerPixel == 8 ? Grey8 : bitsPerPixel == 16 ? Grey16 : None;
    case ColourOrder::GreyAlpha: return bitsPerPixel == 16 ? GreyAlpha16 : None;
    default: return None;
    }
}

SupportedFormat::Type NearestSupportedFormat(DWORD wanted, DWORD supported)
{
    // x & (~x + 1) keeps the lowest set bit, so a wanted set of 0x600 that is fully supported
    // gives 0x200, RGB24.
    if (wanted & supported) return SupportedFormat::Type(wanted & supported & (~(wanted & supported) + 1));
    SupportedFormat::Type best = SupportedFormat::None;
    int bestScore = 0;
    for (DWORD rest = supported; rest; rest &= rest - 1) {
        const DWORD candidate = rest & (~rest + 1);
        const int distance = std::abs(BitsPerPixel(candidate) - BitsPerPixel(wanted));
        // Kind outweighs alpha and alpha outweighs depth: single formats of one kind differ by at
        // most 48 bits, which adds at most 97. For GreyAlpha16, RGB24 scores 1000 + 100 + 16 =
        // 1116 and RGBA32 1000 + 32 = 1032, so RGBA32 wins.
        const int score = (FamilyOf(candidate) == FamilyOf(wanted) ? 0 : 1000)
            + (FormatHasAlpha(candidate) == FormatHasAlpha(wanted) ? 0 : 100) + 2 * distance
            + (BitsPerPixel(candidate) < BitsPerPixel(wanted) ? 1 : 0);
        if (best == SupportedFormat::None || score < bestScore) {
            best = SupportedFormat::Type(candidate);
            bestScore = score;
        }
    }
    return best;
}

} // namespace Kernel
