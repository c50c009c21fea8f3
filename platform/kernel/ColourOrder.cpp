/*
 * Describes how each colour order and depth lies in memory and moves single colours between
 * 0xAABBGGRR and such pixels. PackColour and UnpackColour need the layout that GetPixelLayout
 * gives for the same colour order, as the layout holds the sample count and width while the order
 * decides the sequence. Packing gathers 8-bit samples first and widens them for 16-bit channels;
 * unpacking narrows them again.
 */
#include "platform/kernel/ColourOrder.h"

#include <cstring>

namespace Kernel {

const char* const* GetColourOrderNames()
{
    // Indexed by the ColourOrder values, so names and enumerators have to stay in the same
    // sequence.
    static const char* const names[] = {"RGB", "BGR", "CMYK", "KYMC", "Grey", "GreyAlpha", ""};
    return names;
}

PixelLayout GetPixelLayout(int colourOrder, int bitsPerPixel)
{
    switch (colourOrder) {
    case ColourOrder::RGB:
    case ColourOrder::BGR:
        switch (bitsPerPixel) {
        case 8: return {1, 8, -1};
        case 16: return {1, 16, -1};
        case 24: return {3, 8, -1};
        case 48: return {3, 16, -1};
        case 32: return {4, 8, 3};
        case 64: return {4, 16, 3};
        }
        break;
    case ColourOrder::CMYK:
    case ColourOrder::KYMC:
        switch (bitsPerPixel) {
        case 32: return {4, 8, -1};
        case 64: return {4, 16, -1};
        case 40: return {5, 8, 4};
        case 80: return {5, 16, 4};
        }
        break;
    case ColourOrder::Grey:
        if (bitsPerPixel == 8) return {1, 8, -1};
        if (bitsPerPixel == 16) return {1, 16, -1};
        break;
    case ColourOrder::GreyAlpha:
        if (bitsPerPixel == 16) return {2, 8, 1};
        if (bitsPerPixel == 32) return {2, 16, 1};
        break;
    }
    // The default layout has 0 channels, so IsValid is false for it.
    return {};
}

namespace {

// The colour's samples in the layout's memory order, as 8-bit values.
int SamplesOf(int colourOrder, const PixelLayout& layout, DWORD colour, BYTE out[5])
{
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    const BYTE a = BYTE(colour >> 24);
    int n = 0;
    switch (colourOrder) {
    case ColourOrder::RGB:
    case ColourOrder::BGR:
        if (layout.channels == 1) return 0; // raw single channel, handled by the caller
        if (colourOrder == ColourOrder::RGB) {
            out[n++] = r; out[n++] = g; out[n++] = b;
        } else {
            out[n++] = b; out[n++] = g; out[n++] = r;
        }
        break;
    case ColourOrder::CMYK:
        // White gives 0 for all four inks, and black gives 255, 255, 255, 0.
        out[n++] = BYTE(255 - r); out[n++] = BYTE(255 - g); out[n++] = BYTE(255 - b); out[n++] = 0;
        break;
    case ColourOrder::KYMC:
        out[n++] = 0; out[n++] = BYTE(255 - b); out[n++] = BYTE(255 - g); out[n++] = BYTE(255 - r);
        break;
    case ColourOrder::Grey:
        return 0;
    case ColourOrder::GreyAlpha:
        out[n++] = r;
        break;
    }
    // Alpha is the last sample in every layout that has one, matching alphaIndex.
    if (layout.HasAlpha()) out[n++] = a;
    return n;
}

} // namespace

void PackColour(int colourOrder, const PixelLayout& layout, DWORD colour, BYTE* pixel)
{
    BYTE samples[5];
    const int n = SamplesOf(colourOrder, layout, colour, samples);
    if (n == 0) { // one raw channel
        if (layout.bitsPerChannel == 8) {
            pixel[0] = BYTE(colour);
        } else {
            const WORD v = WORD(colour);
            // Copying bytes puts no alignment demand on the pixel address.
            std::memcpy(pixel, &v, 2);
        }
        return;
    }
    if (layout.bitsPerChannel == 8) {
        std::memcpy(pixel, samples, size_t(n));
        return;
    }
    for (int i = 0; i < n; ++i) {
        // Widening maps 255 to 65535, and the narrowing in UnpackColour gives the same byte back.
        const WORD v = Widen8To16(samples[i]);
        std::memcpy(pixel + 2 * i, &v, 2);
    }
}

DWORD UnpackColour(int colourOrder, const PixelLayout& layout, const BYTE* pixel)
{
    BYTE s[5] = {};
    for (int i = 0; i < layout.channels && i < 5; ++i) {
        if (layout.bitsPerChannel == 8) {
            s[i] = pixel[i];
        } else {
            WORD v;
            std::memcpy(&v, pixel + 2 * i, 2);
            s[i] = Narrow16To8(v);
        }
    }
    const DWORD alpha = layout.HasAlpha() ? s[layout.alphaIndex] : 0xFF;
    // Layouts with fewer than three colour channels show their first sample as grey.
    BYTE r = s[0], g = s[0], b = s[0];
    if (layout.ColourChannels() >= 3) {
        switch (colourOrder) {
        case ColourOrder::RGB: r = s[0]; g = s[1]; b = s[2]; break;
        case ColourOrder::BGR: r = s[2]; g = s[1]; b = s[0]; break;
        case ColourOrder::CMYK:
            // Each ink is scaled by what black leaves: cyan 0 with black 55 gives 255 * 200 / 255
            // = 200. With black 0, as PackColour writes it, red comes back unchanged.
            r = BYTE((255 - s[0]) * (255 - s[3]) / 255);
            g = BYTE((255 - s[1]) * (255 - s[3]) / 255);
            b = BYTE((255 - s[2]) * (255 - s[3]) / 255);
            break;
        case ColourOrder::KYMC:
            r = BYTE((255 - s[3]) * (255 - s[0]) / 255);
            g = BYTE((255 - s[2]) * (255 - s[0]) / 255);
            b = BYTE((255 - s[1]) * (255 - s[0]) / 255);
            break;
        }
    }
    return (alpha << 24) | RGB(r, g, b);
}

} // namespace Kernel
