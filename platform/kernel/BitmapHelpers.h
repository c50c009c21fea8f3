#pragma once
// Helpers of the kernel that answer questions about a bitmap's pixels or change them all.
#include "platform/kernel/BaseBitmap.h"

namespace Kernel {

// The pixel kinds a bitmap can hold.
namespace ImageType {
enum Type {
    Unknown = 0,
    Grey8,
    Grey16,
    GreyAlpha8,
    GreyAlpha16,
    RGB24,
    RGB48,
    RGBA32,
    RGBA64,
    CMYK32,
    CMYK64,
    CMYKA40,
    CMYKA80,
};
} // namespace ImageType

// Sets every pixel of the whole bitmap (clip rectangle ignored) to the colour 0xAABBGGRR.
bool SetPixels(CBaseBitmap& bitmap, DWORD colour);
// The pixel kind of a bitmap's colour order and depth; Unknown for layouts no bitmap uses.
ImageType::Type GetImageType(const CBaseBitmap& bitmap);
ImageType::Type GetImageType(int colourOrder, int bitsPerPixel);
bool HasAlpha(ImageType::Type type);
// True when the bitmap has alpha and some pixel's alpha is below its maximum.
bool IsAlphaTransparent(const CBaseBitmap& bitmap);
// Swaps the first and third samples of every pixel of a three- or four-channel RGB bitmap
// and switches its colour order between 0 and 1; false for other layouts.
bool SwapColourOrder(CBaseBitmap& bitmap);
// The usual colour order of a depth: 8 and 16 bits grey, others blue first.
int GetTypeFromBitsPerPixel(int bitsPerPixel);
// The nearest layout a bitmap can have to a requested colour order and depth; false when
// the colour order is unknown.
bool NearestSupportedFormat(int& colourOrder, int& bitsPerPixel);

} // namespace Kernel
