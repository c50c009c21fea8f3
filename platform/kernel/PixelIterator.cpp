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
} // namespace

PixelIteratorType GetIteratorType(const CBaseBitmap& bitmap)
{
    if (!bitmap.HasPixels()) return PIT_NONE;
    for (const KindOfLayout& k : kKinds)
        if (k.order == bitmap.GetColourOrder() && k.bitsPerPixel == bitmap.GetBitsPerPixel()) return k.kind;
    return PIT_NONE;
}

} // namespace Kernel
