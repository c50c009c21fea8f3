/*
 * Classifies bitmaps by colour order and depth, and offers a few operations over all their pixels:
 * filling, testing for transparency and swapping red with blue. The format questions go through
 * GetPixelLayout, so an invalid layout yields Unknown, false or a replacement depth. The pixel
 * loops step from row to row with GetRow, which takes the scanline padding into account.
 */
#include "platform/kernel/BitmapHelpers.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Kernel {

bool SetPixels(CBaseBitmap& bitmap, DWORD colour)
{
    // Clear is confined to the clip rectangle, so that is widened to the whole bitmap for the call
    // and put back afterwards, whether or not the fill succeeded.
    const CRect old = bitmap.SetClipRect(bitmap.GetBounds());
    const bool done = bitmap.Clear(colour);
    bitmap.SetClipRect(old);
    return done;
}

ImageType::Type GetImageType(int colourOrder, int bitsPerPixel)
{
    using namespace ImageType;
    const PixelLayout layout = GetPixelLayout(colourOrder, bitsPerPixel);
    if (!layout.IsValid()) return Unknown;
    const bool wide = layout.bitsPerChannel == 16;
    // The count excludes alpha, so RGB with and without alpha share a case and HasAlpha decides
    // between them.
    switch (layout.ColourChannels()) {
    case 1: return layout.HasAlpha() ? (wide ? GreyAlpha16 : GreyAlpha8) : (wide ? Grey16 : Grey8);
    case 3: return layout.HasAlpha() ? (wide ? RGBA64 : RGBA32) : (wide ? RGB48 : RGB24);
    case 4: return layout.HasAlpha() ? (wide ? CMYKA80 : CMYKA40) : (wide ? CMYK64 : CMYK32);
    }
    return Unknown;
}

ImageType::Type GetImageType(const CBaseBitmap& bitmap)
{
    return GetImageType(bitmap.GetColourOrder(), bitmap.GetBitsPerPixel());
}

bool HasAlpha(ImageType::Type type)
{
    using namespace ImageType;
    return type == GreyAlpha8 || type == GreyAlpha16 || type == RGBA32 || type == RGBA64 || type == CMYKA40 ||
           type == CMYKA80;
}

bool IsAlphaTransparent(const CBaseBitmap& bitmap)
{
    const PixelLayout layout = bitmap.GetLayout();
    if (!layout.HasAlpha() || !bitmap.HasPixels()) return false;
    const int bytesPerPixel = layout.BytesPerPixel(), bytesPerSample = layout.BytesPerSample();
    const int width = bitmap.Width(), height = bitmap.Height();
    for (int y = 0; y < height; ++y) {
        // The pointer starts at the first pixel's alpha sample and then advances by whole pixels,
        // so it meets nothing but alpha values.
        const BYTE* p = bitmap.GetRow(y) + layout.alphaIndex * bytesPerSample;
        if (bytesPerSample == 1) {
            // Every alpha of the row ANDed together: 255 only when all are.
            BYTE all = 0xFF;
            for (int x = 0; x < width; ++x, p += bytesPerPixel) all &= *p;
            if (all != 0xFF) return true;
            continue;
        }
        // One sample below full is enough, so partly transparent pixels count as well.
        for (int x = 0; x < width; ++x, p += bytesPerPixel)
            if (ReadSample(p, 0, bytesPerSample) != 0xFFFF) return true;
    }
    return false;
}

bool SwapColourOrder(CBaseBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder();
    const PixelLayout layout = bitmap.GetLayout();
    // Four-channel CMYK also has at least three channels, so the order has to be tested as well as
    // the count.
    if ((order != ColourOrder::RGB && order != ColourOrder::BGR) || layout.channels < 3 || !bitmap.HasPixels())
        return false;
    const int sample = layout.BytesPerSample();
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* p = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += layout.BytesPerPixel())
            std::swap_ranges(p, p + sample, p + 2 * sample);
    }
    // The recorded order must change along with the bytes; otherwise the same pixels would be read
    // with red and blue exchanged.
    bitmap.SetColourOrder(order == ColourOrder::RGB ? ColourOrder::BGR : ColourOrder::RGB);
    return true;
}

int GetTypeFromBitsPerPixel(int bitsPerPixel)
{
    // Depth alone is ambiguous: 16 bits could also be grey with alpha, and 32 bits could be CMYK,
    // yet these answer Grey and BGR.
    return bitsPerPixel == 8 || bitsPerPixel == 16 ? ColourOrder::Grey : ColourOrder::BGR;
}

bool NearestSupportedFormat(int& colourOrder, int& bitsPerPixel)
{
    if (colourOrder < 0 || colourOrder >= ColourOrder::kCount) return false;
    if (GetPixelLayout(colourOrder, bitsPerPixel).IsValid()) return true;
    // The comparison with Grey relies on the grey orders having the highest numbers. They count as
    // wide above 16 bits, the others above 32.
    const bool wide = bitsPerPixel > 32 || (colourOrder >= ColourOrder::Grey && bitsPerPixel > 16);
    switch (colourOrder) {
    case ColourOrder::RGB:
    case ColourOrder::BGR: bitsPerPixel = wide ? 64 : 32; break;
    case ColourOrder::CMYK:
    case ColourOrder::KYMC: bitsPerPixel = wide ? 80 : 40; break;
    // Grey without alpha needs its own step: 12 bits is not wide by the rule above, but would lose
    // precision at 8, so it becomes 16.
    case ColourOrder::Grey: bitsPerPixel = wide || bitsPerPixel > 8 ? 16 : 8; break;
    default: bitsPerPixel = wide ? 32 : 16; break;
    }
    return true;
}

} // namespace Kernel
