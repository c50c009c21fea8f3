#include "platform/gdi/PngCodec.h"

#include "platform/gdi/PngDecoding.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/MemoryBaseBitmap.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace OndixGDI::Png {

namespace {

// Most bytes deflate makes of one byte of compressed data.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

png_voidp CappedMalloc(png_structp, png_alloc_size_t bytes)
{
    return Kernel::AllocationCap::Permits(bytes) ? std::malloc(bytes) : nullptr;
}
void FreeMemory(png_structp, png_voidp p) { std::free(p); }

std::uint32_t ChunkWord(const BYTE* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Whether the file's chunks are all there, up to a sound end chunk, and its image data chunks
// hold enough compressed bytes to fill the picture that the header declares, so that a small
// file cannot have a huge picture or chunk allocated and decoded. (libspng does not insist on
// the end chunk's last bytes; libpng does.)
bool DataCanFillPicture(const BYTE* data, size_t size)
{
    constexpr size_t kHeaderEnd = 8 + 8 + 13;
    if (size < kHeaderEnd || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const int colourType = data[25];
    if (colourType > 6 || kChannels[colourType] == 0) return false;
    const std::uint32_t width = ChunkWord(data + 16), height = ChunkWord(data + 20);
    if (width > kMaxSide || height > kMaxSide) return false;
    const std::uint64_t samples = std::uint64_t(width) * height * kChannels[colourType];
    const std::uint64_t pictureBytes = samples * data[24] / 8;
    std::uint64_t compressed = 0;
    bool ended = false;
    for (size_t at = 8; size - at >= 12;) {
        // A chunk that claims more bytes than the file has left: the data ends early.
        const std::uint64_t length = ChunkWord(data + at);
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) compressed += length;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) {
            // The end chunk is empty; its checksum is that of its type alone.
            ended = length == 0 && ChunkWord(data + at + 8) == 0xAE426082u;
            break;
        }
        at += size_t(length) + 12;
    }
    return ended && pictureBytes <= (compressed + 1) * kMaxDeflateRatio;
}

void IgnoreWarning(png_structp, png_const_charp) {}
void FailRead(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct ReadCursor {
    const BYTE* data;
    size_t size;
    size_t position;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (count > cursor->size - cursor->position) png_error(png, "truncated");
    std::memcpy(out, cursor->data + cursor->position, count);
    cursor->position += count;
}


struct Header {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
};

// Reads the header and sets up the transforms that give 8- or 16-bit samples of gray, gray
// with alpha, RGB or RGBA; answers the row layout after them.
bool ReadHeader(png_structp png, png_infop info, ReadCursor* cursor, bool blueFirst, Header& header)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, cursor, ReadBytes);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxCachedChunks);
    // Every chunk's CRC is still checked; zlib's own checksum over the same bytes is not.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType, &interlace, nullptr,
                 nullptr);
    if (header.colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (header.colourType == PNG_COLOR_TYPE_GRAY && header.bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (header.bitDepth == 16) png_set_swap(png);
    if (blueFirst) png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header.bitDepth = png_get_bit_depth(png, info);
    header.colourType = png_get_color_type(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool IsPng(const BYTE* data, size_t size)
{
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool DecodeWithLibpng(const BYTE* data, size_t size, int targetOrder, DecodedPicture& picture)
{
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, FailRead, IgnoreWarning, nullptr,
                                               CappedMalloc, FreeMemory);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    ReadCursor cursor{data, size, 0};
    Header header;
    int order = 0, bitsPerPixel = 0;
    DecodedPicture decoded;
    // libpng takes the byte order before the header; only a red-first target asks for red first.
    const bool blueFirst = targetOrder != Kernel::ColourOrder::RGB;
    bool done = info && ReadHeader(png, info, &cursor, blueFirst, header) &&
                DecodedLayout((header.colourType & PNG_COLOR_MASK_COLOR) != 0,
                              (header.colourType & PNG_COLOR_MASK_ALPHA) != 0, header.bitDepth, targetOrder, order,
                              bitsPerPixel) &&
                AllocateDecoded(header.width, header.height, bitsPerPixel, decoded);
    if (done) {
        const std::int64_t stride = Kernel::CPixelBlock::Stride(header.width, bitsPerPixel / 8);
        std::vector<png_bytep> rows(header.height);
        for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = decoded.block.Data() + stride * y;
        done = ReadRows(png, rows.data());
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!done) return false;
    decoded.order = order;
    picture = std::move(decoded);
    return true;
}

bool DecodedLayout(bool colour, bool alpha, int bitDepth, int targetOrder, int& order, int& bitsPerPixel)
{
    const bool redBlue = targetOrder == Kernel::ColourOrder::RGB || targetOrder == Kernel::ColourOrder::BGR;
    const int channels = (colour ? 3 : 1) + (alpha ? 1 : 0);
    if (bitDepth != 8 && bitDepth != 16) return false;
    if (colour) order = redBlue ? targetOrder : Kernel::ColourOrder::BGR;
    else if (alpha) order = Kernel::ColourOrder::GreyAlpha;
    else order = redBlue ? targetOrder : Kernel::ColourOrder::Grey;
    bitsPerPixel = channels * bitDepth;
    return Kernel::GetPixelLayout(order, bitsPerPixel).IsValid();
}

bool AllocateDecoded(std::uint32_t width, std::uint32_t height, int bitsPerPixel, DecodedPicture& picture)
{
    const std::int64_t stride = Kernel::CPixelBlock::Stride(width, bitsPerPixel / 8);
    return width <= kMaxSide && height <= kMaxSide && stride >= 0 &&
           std::uint64_t(stride) * height <= Kernel::CPixelBlock::kMaxBytes &&
           picture.block.Allocate(int(width), int(height), bitsPerPixel);
}

bool Decode(const BYTE* data, size_t size, Kernel::CBaseBitmap& target)
{
    if (!IsPng(data, size) || !DataCanFillPicture(data, size)) return false;
    const int targetOrder = target.GetColourOrder();
    DecodedPicture picture;
    if (!DecodeWithLibdeflate(data, size, targetOrder, picture) && !DecodeWithSpng(data, size, targetOrder, picture) &&
        !DecodeWithLibpng(data, size, targetOrder, picture))
        return false;
    Kernel::CPixelBlock& block = picture.block;
    if (!target.Create(block.Width(), block.Height(), block.BitsPerPixel(), picture.order, 0)) return false;
    // A memory bitmap takes the decoded block itself; others get its rows.
    auto* memory = dynamic_cast<Kernel::CMemoryBaseBitmap*>(&target);
    if (memory && memory->ExchangePixels(block)) return true;
    const size_t rowBytes = size_t(block.Width()) * size_t(block.BitsPerPixel() / 8);
    const size_t stride = rowBytes + size_t(block.Padding());
    for (int y = 0; y < block.Height(); ++y) std::memcpy(target.GetRow(y), block.Data() + stride * size_t(y), rowBytes);
    return true;
}

} // namespace OndixGDI::Png
