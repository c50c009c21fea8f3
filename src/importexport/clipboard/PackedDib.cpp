/*
 * Converts between bitmaps and packed DIBs, handling header fields byte by byte in little-endian
 * order. Write takes its sizes from DibBlock::LayoutOf and stores the rows bottom first. Read goes
 * from the header fields to the masks to the amount of pixel data, and only then allocates and
 * copies. That order matters, because each check covers the reads that follow it.
 */
#include "src/importexport/clipboard/PackedDib.h"

#include "src/importexport/clipboard/DibBlock.h"

#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/ColourOrder.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <cstring>

namespace {

constexpr DWORD kRgb = 0;       // BI_RGB
constexpr DWORD kBitFields = 3; // BI_BITFIELDS

// There is no range check here: the caller must know that four bytes exist from at onwards.
DWORD ReadDword(std::span<const BYTE> data, size_t at)
{
    return DWORD(data[at]) | DWORD(data[at + 1]) << 8 | DWORD(data[at + 2]) << 16 | DWORD(data[at + 3]) << 24;
}

void PutDword(std::vector<BYTE>& out, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i) out[at + i] = BYTE(value >> (8 * i));
}

} // namespace

std::vector<BYTE> PackedDib::Write(const Kernel::CBaseBitmap& bitmap)
{
    const int width = bitmap.Width(), height = bitmap.Height();
    const std::optional<DibBlock::Layout> layout = DibBlock::LayoutOf(width, height, 32, kRgb);
    if (!layout) return {};
    std::vector<BYTE> out(layout->totalBytes, 0);
    PutDword(out, 0, DWORD(kHeaderSize));
    PutDword(out, 4, DWORD(width));
    PutDword(out, 8, DWORD(height));
    out[12] = 1;  // planes
    out[14] = 32; // bits per pixel
    // The size of the pixel data alone: 2 x 3 pixels make a block of 64 bytes, so 64 - 40 = 24.
    PutDword(out, 20, DWORD(out.size() - layout->pixelOffset));
    // Row 0 goes to the end of the block: with a height of 3 it lands in slot 2. Rows of 4-byte
    // pixels need no padding, so the copy fills each slot.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + layout->pixelOffset + size_t(height - 1 - y) * layout->rowStride, bitmap.GetRow(y),
                    size_t(width) * 4);
    return out;
}

Kernel::CPtr<LockedBitmap> PackedDib::Read(std::span<const BYTE> data, bool keepAlpha)
{
    if (data.size() < kHeaderSize) return nullptr;
    const DWORD headerSize = ReadDword(data, 0);
    if (headerSize < kHeaderSize || headerSize > data.size()) return nullptr;
    const std::int64_t width = std::int32_t(ReadDword(data, 4));
    const std::int64_t signedHeight = std::int32_t(ReadDword(data, 8));
    const int planes = data[12] | data[13] << 8;
    const int bits = data[14] | data[15] << 8;
    const DWORD compression = ReadDword(data, 16);
    // The 64-bit type lets even a height of -2147483648 be negated without overflow. A negative
    // height means that the top row comes first.
    const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (planes != 1 || (bits != 24 && bits != 32)) return nullptr;
    if (compression != kRgb && !(compression == kBitFields && bits == 32)) return nullptr;
    if (!OndixIMG::ImportLib::IsAcceptableSize(width, height)) return nullptr;
    // Bit fields follow a 40-byte header as three masks; the program takes only the usual ones.
    size_t offset = headerSize;
    if (compression == kBitFields) {
        // With a 40-byte header the masks come after it and the pixels start at 52. A longer
        // header holds the masks itself, at the same byte 40, so its offset stays as it is.
        if (headerSize == kHeaderSize) offset += 12;
        if (data.size() < kHeaderSize + 12 || offset > data.size() || ReadDword(data, kHeaderSize) != 0x00FF0000 ||
            ReadDword(data, kHeaderSize + 4) != 0x0000FF00 || ReadDword(data, kHeaderSize + 8) != 0x000000FF)
            return nullptr;
    }
    // Rounds the row up to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3)
    // & ~3 = 16.
    const size_t stride = (size_t(width) * size_t(bits / 8) + 3) & ~size_t(3);
    // Dividing avoids a product of stride and height that could overflow. offset is at most
    // data.size() by now, so the subtraction cannot wrap.
    if ((data.size() - offset) / stride < size_t(height)) return nullptr;

    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    if (!bitmap->CreateBitmap(int(width), int(height), 32, Kernel::ColourOrder::BGR, 0, false, 0)) return nullptr;
    const bool bottomUp = signedHeight > 0;
    // A 32-bit picture whose alpha is all zero holds no alpha at all.
    bool anyAlpha = false;
    for (std::int64_t y = 0; y < height; ++y) {
        // For a bottom-up picture of height 3, target row 0 is read from stored row 2.
        const BYTE* source = data.data() + offset + size_t(bottomUp ? height - 1 - y : y) * stride;
        BYTE* target = bitmap->GetRow(int(y));
        for (std::int64_t x = 0; x < width; ++x, target += 4) {
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
            target[3] = bits == 32 ? source[3] : 255;
            anyAlpha |= target[3] != 0;
            source += bits / 8;
        }
    }
    // With keepAlpha, a single pixel of nonzero alpha is enough to keep all alpha values as they
    // were read.
    if (!keepAlpha || !anyAlpha)
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x) bitmap->GetRow(y)[x * 4 + 3] = 255;
    return bitmap;
}
