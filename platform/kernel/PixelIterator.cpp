#include "platform/kernel/PixelIterator.h"

namespace Kernel {

namespace {
struct KindOfLayout {
    int order;
    int bitsPerPixel;
    PixelIteratorType kind;
};

// Every colour order and depth a bitmap of this program uses, with its kind. Orders RGB and
// BGR at one channel are grey; CMYK and KYMC differ only in byte order.
constexpr KindOfLayout kKinds[] = {
    {ColourOrder::RGB, 8, PIT_MONO},        {ColourOrder::RGB, 16, PIT_MONO16},     {ColourOrder::RGB, 24, PIT_RGB24},
    {ColourOrder::RGB, 32, PIT_RGB32},      {ColourOrder::RGB, 48, PIT_RGB48},      {ColourOrder::RGB, 64, PIT_RGB64},
    {ColourOrder::BGR, 8, PIT_MONO},        {ColourOrder::BGR, 16, PIT_MONO16},     {ColourOrder::BGR, 24, PIT_BGR24},
    {ColourOrder::BGR, 32, PIT_BGR32},      {ColourOrder::BGR, 48, PIT_BGR48},      {ColourOrder::BGR, 64, PIT_BGR64},
    {ColourOrder::CMYK, 32, PIT_CMYK_32},   {ColourOrder::CMYK, 40, PIT_CMYKA_40},  {ColourOrder::KYMC, 32, PIT_CMYK_32},
    {ColourOrder::KYMC, 40, PIT_CMYKA_40},  {ColourOrder::Grey, 8, PIT_MONO},       {ColourOrder::Grey, 16, PIT_MONO16},
    {ColourOrder::GreyAlpha, 16, PIT_MONOA}, {ColourOrder::GreyAlpha, 32, PIT_MONOA32},
};

unsigned HighByte(const BYTE* p, int word) { return p[2 * word + 1]; }
} // namespace

PixelIteratorType GetIteratorType(const CBaseBitmap& bitmap)
{
    if (!bitmap.HasPixels()) return PIT_NONE;
    for (const KindOfLayout& k : kKinds)
        if (k.order == bitmap.GetColourOrder() && k.bitsPerPixel == bitmap.GetBitsPerPixel()) return k.kind;
    return PIT_NONE;
}

DWORD CMONO::Colour8(const BYTE* p) const { return GreyWord(p[0]); }
DWORD CRGB24::Colour8(const BYTE* p) const { return RgbWord(p[0], p[1], p[2]); }
DWORD CRGB32::Colour8(const BYTE* p) const { return RgbWord(p[0], p[1], p[2]); }
DWORD CBGR24::Colour8(const BYTE* p) const { return RgbWord(p[2], p[1], p[0]); }
DWORD CBGR32::Colour8(const BYTE* p) const { return RgbWord(p[2], p[1], p[0]); }
DWORD CRGB48::Colour8(const BYTE* p) const { return RgbWord(HighByte(p, 0), HighByte(p, 1), HighByte(p, 2)); }
DWORD CBGR48::Colour8(const BYTE* p) const { return RgbWord(HighByte(p, 2), HighByte(p, 1), HighByte(p, 0)); }
DWORD CRGB64::Colour8(const BYTE* p) const { return RgbWord(HighByte(p, 0), HighByte(p, 1), HighByte(p, 2)); }
DWORD CBGR64::Colour8(const BYTE* p) const { return RgbWord(HighByte(p, 2), HighByte(p, 1), HighByte(p, 0)); }
DWORD CMONO16::Colour8(const BYTE* p) const { return GreyWord(HighByte(p, 0)); }
DWORD CMONOA::Colour8(const BYTE* p) const { return GreyWord(p[0]); }
DWORD CMONOA32::Colour8(const BYTE* p) const { return GreyWord(HighByte(p, 0)); }

} // namespace Kernel
