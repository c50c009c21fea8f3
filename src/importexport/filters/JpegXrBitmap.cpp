#include "src/importexport/filters/JpegXrBitmap.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/ImportLib.h"
#include "src/importexport/filters/JpegXrCodec.h"

#include <cmath>
#include <new>

bool ReadJpegXrFromMemory(const BYTE* data, std::size_t size, LockedBitmap& target)
{
    JpegXrPixels pixels;
    if (!DecodeJpegXr(data, size, OndixIMG::ImportLib::IsAcceptableSize, pixels)) return false;
    const int bitsPerPixel = pixels.Channels() * 8;
    if (!target.Create(pixels.width, pixels.height, bitsPerPixel, Kernel::ColourOrder::BGR, 0)) return false;
    for (int y = 0; y < pixels.height; ++y)
        std::copy_n(pixels.rows.data() + std::size_t(y) * pixels.RowBytes(), pixels.RowBytes(), target.GetRow(y));
    target.SetResolution(int(std::lround(pixels.xResolution)), int(std::lround(pixels.yResolution)));
    return true;
}

bool WriteJpegXrToMemory(const LockedBitmap& bitmap, std::vector<BYTE>& out)
{
    if (!bitmap.HasPixels()) return false;
    JpegXrPixels pixels;
    pixels.width = bitmap.Width();
    pixels.height = bitmap.Height();
    pixels.alpha = bitmap.GetLayout().HasAlpha();
    pixels.xResolution = float(bitmap.GetSafeXResolution());
    pixels.yResolution = float(bitmap.GetSafeYResolution());
    try {
        pixels.rows.resize(pixels.RowBytes() * std::size_t(pixels.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::vector<BYTE> rgba(std::size_t(pixels.width) * 4);
    for (int y = 0; y < pixels.height; ++y) {
        OndixIMG::ReadRowRGBA8(bitmap, y, rgba.data());
        BYTE* row = pixels.rows.data() + std::size_t(y) * pixels.RowBytes();
        for (int x = 0; x < pixels.width; ++x, row += pixels.Channels()) {
            const BYTE* p = &rgba[std::size_t(x) * 4];
            row[0] = p[2];
            row[1] = p[1];
            row[2] = p[0];
            if (pixels.alpha) row[3] = p[3];
        }
    }
    return EncodeJpegXr(pixels, out);
}
