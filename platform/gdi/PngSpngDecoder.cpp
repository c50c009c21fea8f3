#include "platform/gdi/PngDecoding.h"

#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/ColourOrder.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace OndixGDI::Png {

namespace {

void* CappedMalloc(size_t bytes) { return Kernel::AllocationCap::Permits(bytes) ? std::malloc(bytes) : nullptr; }
void* CappedRealloc(void* p, size_t bytes)
{
    return Kernel::AllocationCap::Permits(bytes) ? std::realloc(p, bytes) : nullptr;
}
void* CappedCalloc(size_t count, size_t size)
{
    // Callers of calloc pass small counts; a product that overflows is refused by calloc itself.
    return Kernel::AllocationCap::Permits(std::uint64_t(count) * size) ? std::calloc(count, size) : nullptr;
}

struct FreeContext {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, FreeContext>;

// The output format that gives the samples the libpng path gives: palettes as colour,
// transparency chunks as alpha, grey below 8 bits widened, and 16-bit samples in host order.
struct Format {
    int format = 0;
    int flags = 0;
    bool colour = false, alpha = false;
    int bitDepth = 8;
};

bool ChooseFormat(const spng_ihdr& ihdr, bool transparencyChunk, Format& f)
{
    const bool wide = ihdr.bit_depth == 16;
    f.bitDepth = wide ? 16 : 8;
    switch (ihdr.color_type) {
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        f.colour = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        f.alpha = true;
        f.format = SPNG_FMT_PNG;
        return true;
    case SPNG_COLOR_TYPE_TRUECOLOR:
    case SPNG_COLOR_TYPE_INDEXED:
        f.colour = true;
        f.alpha = transparencyChunk;
        if (transparencyChunk) f.format = wide ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8;
        else f.format = ihdr.color_type == SPNG_COLOR_TYPE_INDEXED ? SPNG_FMT_RGB8 : SPNG_FMT_PNG;
        break;
    case SPNG_COLOR_TYPE_GRAYSCALE:
        f.alpha = transparencyChunk;
        if (transparencyChunk) f.format = wide ? SPNG_FMT_GA16 : SPNG_FMT_GA8;
        else f.format = wide ? SPNG_FMT_PNG : SPNG_FMT_G8;
        break;
    default: return false;
    }
    if (transparencyChunk) f.flags = SPNG_DECODE_TRNS;
    return true;
}

// Exchanges the first and third samples of every pixel of a row (red and blue).
template <class Sample>
void SwapRedBlue(BYTE* row, std::uint32_t width, int channels)
{
    auto* p = reinterpret_cast<Sample*>(row);
    for (std::uint32_t x = 0; x < width; ++x, p += channels) std::swap(p[0], p[2]);
}

void SwapRedBlue(BYTE* row, std::uint32_t width, int channels, int bitDepth)
{
    if (bitDepth == 16) SwapRedBlue<std::uint16_t>(row, width, channels);
    else SwapRedBlue<std::uint8_t>(row, width, channels);
}

} // namespace

bool DecodeWithSpng(const std::uint8_t* data, std::size_t size, int targetOrder, DecodedPicture& picture)
{
    spng_alloc allocator{CappedMalloc, CappedRealloc, CappedCalloc, std::free};
    const Context ctx(spng_ctx_new2(&allocator, SPNG_CTX_IGNORE_ADLER32));
    if (!ctx) return false;
    spng_ihdr ihdr{};
    spng_trns trns{};
    // A damaged ancillary chunk is dropped, a damaged critical one refuses the file, as in libpng.
    if (spng_set_png_buffer(ctx.get(), data, size) || spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide) ||
        spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkBytes * 4) ||
        spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD) || spng_get_ihdr(ctx.get(), &ihdr))
        return false;
    Format format;
    if (!ChooseFormat(ihdr, spng_get_trns(ctx.get(), &trns) == 0, format)) return false;
    int order = 0, bitsPerPixel = 0;
    if (!DecodedLayout(format.colour, format.alpha, format.bitDepth, targetOrder, order, bitsPerPixel)) return false;

    DecodedPicture decoded;
    if (!AllocateDecoded(ihdr.width, ihdr.height, bitsPerPixel, decoded)) return false;
    const int channels = bitsPerPixel / format.bitDepth;
    const bool swap = format.colour && order != Kernel::ColourOrder::RGB;
    const bool interlaced = ihdr.interlace_method != SPNG_INTERLACE_NONE;
    const std::size_t rowBytes = std::size_t(ihdr.width) * std::size_t(bitsPerPixel / 8);
    const std::size_t stride = rowBytes + std::size_t(decoded.block.Padding());
    if (spng_decode_image(ctx.get(), nullptr, 0, format.format, format.flags | SPNG_DECODE_PROGRESSIVE)) return false;
    int error = 0;
    spng_row_info row{};
    // Rows are swapped as they come, while in cache; passes of an interlaced picture revisit
    // rows, so those are swapped once all passes are in.
    // The last row answers SPNG_EOI.
    while (!error && !(error = spng_get_row_info(ctx.get(), &row))) {
        BYTE* out = decoded.block.Data() + stride * row.row_num;
        error = spng_decode_row(ctx.get(), out, rowBytes);
        if ((!error || error == SPNG_EOI) && swap && !interlaced) SwapRedBlue(out, ihdr.width, channels, format.bitDepth);
    }
    // The chunks after the image data are read to the end marker, so that a cut file is refused.
    if (error != SPNG_EOI || spng_decode_chunks(ctx.get())) return false;
    if (swap && interlaced)
        for (std::uint32_t y = 0; y < ihdr.height; ++y)
            SwapRedBlue(decoded.block.Data() + stride * y, ihdr.width, channels, format.bitDepth);
    decoded.order = order;
    picture = std::move(decoded);
    return true;
}

} // namespace OndixGDI::Png
