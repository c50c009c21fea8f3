#pragma once
// RAWLoader: the program's adapter over the common library's camera raw decoder. IsRaw
// answers whether a file is a camera raw file and the size of its developed picture; Load
// sizes the bitmap to that and develops the file into it. Each call uses a decoder of its own.
#include "platform/common/DCRAWOptions.h"

#include <filesystem>

class LockedBitmap;
class OCEvent;
class OCProgress;

class RAWLoader {
public:
    virtual ~RAWLoader() = default;
    // Replaces the bitmap's content by the development at 32 or 64 bits a pixel (opaque
    // white until the decoder fills it); non-zero on success. A file that is not a camera raw
    // file, or another depth, answers 0 and leaves the bitmap as it was. The decoder stops once
    // stop is set and moves progress as it goes.
    virtual int Load(const std::filesystem::path& path, LockedBitmap* bitmap, int bitsPerPixel, const OCEvent* stop,
                     OCProgress* progress, const DCRAWOptions* options);
    // Non-zero when the file is a camera raw file; then the size of its development with the
    // options (turned upright; halved for half size; no options: full size).
    virtual int IsRaw(const std::filesystem::path& path, int* width, int* height, const DCRAWOptions* options);
};
