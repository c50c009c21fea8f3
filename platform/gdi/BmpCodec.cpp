/*
 * Validates and writes uncompressed BMP files held whole in memory. ReadHeader checks the header
 * fields against each other and the file's length before it hands out an Info, so a caller can
 * locate the rows from it. Encode writes the headers, a grey palette for 8-bit bitmaps and then
 * the padded rows. Both take the row size from CPixelBlock::Stride and touch their output argument
 * only on success.
 */
#include "platform/gdi/BmpCodec.h"

#include "platform/kernel/PixelBlock.h"

#include <cstring>

namespace OndixGDI::Bmp {

namespace {

// Copies instead of casting because header fields may be unaligned, such as the width at file
// offset 18. No bytes are swapped, so the host must be little-endian.
template <class T>
T ReadLE(const BYTE* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void Put(std::vector<BYTE>& out, T v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

} // namespace

bool ReadHeader(const BYTE* data, size_t size, Info& info)
{
    if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
    const BYTE* h = data + kFileHeaderSize;
    if (ReadLE<DWORD>(h) != kInfoHeaderSize || ReadLE<WORD>(h + 12) != 1 || ReadLE<DWORD>(h + 16) != 0) return false;
    Info read;
    read.width = ReadLE<LONG>(h + 4);
    read.height = ReadLE<LONG>(h + 8);
    read.bitCount = ReadLE<WORD>(h + 14);
    read.xPixelsPerMetre = ReadLE<LONG>(h + 24);
    read.yPixelsPerMetre = ReadLE<LONG>(h + 28);
    read.pixelOffset = ReadLE<DWORD>(data + 10);
    if (read.bitCount != 8 && read.bitCount != 24 && read.bitCount != 32) return false;
    // Widened before negating, since -2147483648 has no positive counterpart in 32 bits.
    const std::int64_t height = read.height < 0 ? -std::int64_t(read.height) : read.height;
    if (read.width < 1 || height < 1) return false;
    const std::int64_t stride = Kernel::CPixelBlock::Stride(read.width, read.bitCount / 8);
    if (stride < 0) return false;
    const std::uint64_t pixelBytes = std::uint64_t(stride) * std::uint64_t(height);
    read.paletteBytes = read.bitCount == 8 ? 1024 : 0;
    // The size limit is tested first, so a huge value is refused before the offset is added to it.
    // A 3 by 2 picture at 24 bits has 12-byte rows, so with offset 54 the file needs at least 78
    // bytes.
    if (pixelBytes > Kernel::CPixelBlock::kMaxBytes ||
        read.pixelOffset < kFileHeaderSize + kInfoHeaderSize + read.paletteBytes ||
        std::uint64_t(read.pixelOffset) + pixelBytes > size)
        return false;
    read.rowBytes = size_t(stride);
    info = read;
    return true;
}

bool Encode(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out)
{
    const int bits = bitmap.GetBitsPerPixel();
    const int order = bitmap.GetColourOrder();
    const bool colour = (order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR) &&
                        (bits == 24 || bits == 32);
    const bool grey = bits == 8 && bitmap.GetChannels() == 1;
    if (!bitmap.HasPixels() || (!colour && !grey)) return false;

    const int bytesPerPixel = bits / 8;
    const size_t stride = size_t(Kernel::CPixelBlock::Stride(bitmap.Width(), bytesPerPixel));
    const size_t palette = grey ? 1024 : 0;
    const size_t offset = kFileHeaderSize + kInfoHeaderSize + palette;
    const std::uint64_t total = offset + std::uint64_t(stride) * std::uint64_t(bitmap.Height());
    // The file size field has 32 bits, so a larger file cannot be described.
    if (total > 0xFFFFFFFFu) return false;

    std::vector<BYTE> file;
    file.reserve(size_t(total));
    file.push_back('B');
    file.push_back('M');
    Put(file, DWORD(total));
    Put(file, DWORD(0));
    Put(file, DWORD(offset));
    Put(file, DWORD(kInfoHeaderSize));
    Put(file, LONG(bitmap.Width()));
    Put(file, LONG(bitmap.Height())); // bottom-up rows
    Put(file, WORD(1));
    Put(file, WORD(bits));
    Put(file, DWORD(0));
    Put(file, DWORD(total - offset));
    Put(file, LONG(3780)); // 96 dots per inch
    Put(file, LONG(3780));
    Put(file, DWORD(grey ? 256 : 0));
    Put(file, DWORD(0));
    // Entry i repeats i in blue, green and red with a zero fourth byte: entry 128 is 0x00808080.
    for (size_t i = 0; i < palette / 4; ++i) Put(file, DWORD(i * 0x010101u));
    // One buffer serves all rows; only pixel bytes are overwritten, so the padding stays zero.
    std::vector<BYTE> row(stride, 0);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const BYTE* src = bitmap.GetRow(y);
        std::memcpy(row.data(), src, size_t(bitmap.Width()) * size_t(bytesPerPixel));
        // The colour test matters because a grey bitmap may also have order RGB; swapping there
        // would mix neighbouring pixels and could run past the row.
        if (order == Kernel::ColourOrder::RGB && colour) // BMP keeps blue first
            for (int x = 0; x < bitmap.Width(); ++x) std::swap(row[size_t(x * bytesPerPixel)], row[size_t(x * bytesPerPixel + 2)]);
        file.insert(file.end(), row.begin(), row.end());
    }
    out = std::move(file);
    return true;
}

} // namespace OndixGDI::Bmp
