#pragma once
// The PNG codec: lossless encoding of bitmaps of colour orders 0, 1, 4 and 5 at 8 and 16 bits
// per channel and of 8-bit palette pictures, and decoding of any PNG into a bitmap. Decoding checks the image size before
// it allocates, refuses a picture that its compressed data is too short to fill, keeps the
// decoders' own allocations under the allocation cap and refuses damaged data without touching the
// target's pixels.
#include "platform/kernel/BaseBitmap.h"

#include <vector>

namespace OndixGDI::Png {

// True when the bytes begin with the PNG signature.
bool IsPng(const BYTE* data, size_t size);

inline constexpr int kDefaultCompression = 6;

// Encodes the whole bitmap at a zlib level from 0 to 9 (below 0: the default), each row with
// the filter that suits it, interlaced with Adam7 when asked; false for layouts PNG cannot
// hold losslessly (CMYK).
bool Encode(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out, int compression = kDefaultCompression,
            bool interlaced = false);

// An 8-bit palette picture: red, green and blue of each entry (1 to 256), one index per pixel
// (rows top to bottom) and the alpha of the first entries (the rest opaque), none when all are.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<BYTE> palette;
    std::vector<BYTE> indices;
    std::vector<BYTE> alpha;
};

// Encodes it as PNG colour type 3 with its palette and, when alpha is given, transparency
// chunk, interlaced with Adam7 when asked; false for a palette out of range or an index past
// its end.
bool EncodeIndexed(const IndexedImage& image, std::vector<BYTE>& out, int compression = kDefaultCompression,
                   bool interlaced = false);

// Decodes into target through its Create. Colour images take the target's colour order when
// it is 0 or 1 and blue-first otherwise, at 24, 32, 48 or 64 bits; grey images take order 4
// (or the target's order 0 or 1) at 8 or 16 bits, and grey with alpha order 5 at 16 or 32
// bits. Palette images become colour images. False for data that is not a valid PNG.
bool Decode(const BYTE* data, size_t size, Kernel::CBaseBitmap& target);

// While one lives on a thread, the buffer that joins a picture's image data chunks is kept from
// one picture to the next (fresh memory for each would have to be cleared by the system first),
// and a reader may keep each picture's encoded bytes in the scope's EncodedBytes; all are freed
// when the outermost scope ends. For readers that decode many pictures in a row.
class CDecodeBufferScope {
public:
    CDecodeBufferScope();
    ~CDecodeBufferScope();
    CDecodeBufferScope(const CDecodeBufferScope&) = delete;
    CDecodeBufferScope& operator=(const CDecodeBufferScope&) = delete;

    // The thread's buffer for a picture's encoded bytes while a scope lives there, else null.
    static std::vector<BYTE>* EncodedBytes();
};

} // namespace OndixGDI::Png
