#pragma once
// A scanned page as the scanner delivers it: rows from the top, samples packed without padding
// (grey or red-green-blue, 8 or 16 bits per sample in the machine's byte order), and what the
// scanner says of the image.
#include "platform/gdi/Bitmap.h"
#include "platform/win/WinTypes.h"

#include <vector>

namespace OndixGDI {

struct TwainImageInfo {
    double xResolution = 0.0;
    double yResolution = 0.0;
    int width = 0;
    int height = 0;
    int samplesPerPixel = 0; // 1 grey, 3 colour
    int bitsPerSample = 0;   // 8 or 16
    int BitsPerPixel() const { return samplesPerPixel * bitsPerSample; }
    // Bytes of the page the fields describe; 0 for an unsupported layout.
    size_t PixelBytes() const;
};

struct CTwainImage {
    TwainImageInfo info;
    std::vector<BYTE> pixels;

    // A library bitmap of the page: 24-bit blue-first colour or 8-bit grey (16-bit samples keep
    // their high byte); null when the pixels do not match the description.
    Kernel::CPtr<CLtBitmap> CreateBitmap() const;
};

} // namespace OndixGDI
