/*
 * Converts a kernel bitmap to a Qt image pixel by pixel, unpacking each value by the bitmap's own
 * layout and colour order.
 */
#include "platform/ui/BitmapImage.h"

#include "platform/kernel/ColourOrder.h"

QImage BitmapToImage(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    if (!layout.IsValid() || !bitmap.HasPixels()) return {};
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const DWORD colour = Kernel::UnpackColour(bitmap.GetColourOrder(), layout, bitmap.GetBits(CPoint(x, y)));
            // The unpacked colour carries its alpha in the top byte.
            image.setPixel(x, y, qRgba(GetRValue(colour), GetGValue(colour), GetBValue(colour), int(colour >> 24)));
        }
    return image;
}
