// The quick PNG decoder: the whole image data inflated in one call by libdeflate into the tail
// of the picture's own block, then the rows unfiltered forward into their places in the same
// block and put in the bitmap's order there, so that no memory beyond the picture is touched.
// It serves the plain layouts (8- and 16-bit grey, grey with alpha, colour and colour with
// alpha, not interlaced, no transparency chunk) and leaves everything else, and any data it
// doubts, to the other decoders.
#include "platform/gdi/PngCodec.h"
#include "platform/gdi/PngDecoding.h"

#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/PixelBlockSlack.h"

#include <libdeflate.h>

#include <emmintrin.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace OndixGDI::Png {

namespace {

constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(const BYTE* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

bool IsType(const BYTE* chunk, const char* type) { return std::memcmp(chunk + 4, type, 4) == 0; }

struct Header {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
};

// The header and the image data of a file whose chunks all pass their checksums, whose image
// data chunks follow one another and which has no chunk that changes the samples given here;
// false otherwise. Image data in several chunks is also joined into `joined` (libdeflate reads
// one buffer), each chunk as it passes its checksum, while its bytes are in the cache.
bool ReadChunks(const BYTE* data, size_t size, Header& header, std::vector<std::pair<const BYTE*, size_t>>& idat,
                std::vector<BYTE>& joined)
{
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    bool ended = false, idatClosed = false;
    for (size_t at = 8; !ended;) {
        if (size - at < 12) return false;
        const BYTE* chunk = data + at;
        const std::uint32_t length = BigEndian(chunk);
        if (length > size - at - 12) return false;
        if (libdeflate_crc32(0, chunk + 4, length + 4) != BigEndian(chunk + 8 + length)) return false;
        const BYTE* body = chunk + 8;
        const bool first = at == 8;
        if (first != IsType(chunk, "IHDR")) return false;
        if (first) {
            if (length != 13 || body[10] != 0 || body[11] != 0 || body[12] != 0) return false;
            header = {BigEndian(body), BigEndian(body + 4), body[8], body[9]};
        } else if (IsType(chunk, "IDAT")) {
            if (idatClosed) return false;
            idat.emplace_back(body, length);
            if (idat.size() == 2) {
                // The joined data is shorter than the file.
                if (!Kernel::AllocationCap::Permits(size)) return false;
                joined.clear();
                joined.reserve(size);
                joined.insert(joined.end(), idat.front().first, idat.front().first + idat.front().second);
            }
            if (idat.size() > 1) joined.insert(joined.end(), body, body + length);
        } else {
            idatClosed = !idat.empty();
            // Transparency keys change the samples; other chunks that are not ancillary
            // (lower-case first letter) are left to the full decoders, except a palette, which
            // a colour picture may carry as a suggestion.
            ended = IsType(chunk, "IEND");
            const bool ancillary = (chunk[4] & 0x20) != 0;
            if (IsType(chunk, "tRNS") || (!ancillary && !ended && !IsType(chunk, "PLTE"))) return false;
        }
        at += size_t(length) + 12;
    }
    const bool depthServed = header.bitDepth == 8 || header.bitDepth == 16;
    const bool typeServed = header.colourType == 0 || header.colourType == 2 || header.colourType == 4 ||
                            header.colourType == 6;
    return depthServed && typeServed && header.width > 0 && header.height > 0 && header.width <= kMaxSide &&
           header.height <= kMaxSide && !idat.empty();
}

// A pixel of N bytes (up to 8) as an integer, gathered in a register: bytes copied through a
// stack slot of another width would stall every load on store forwarding.
template <int N>
std::uint64_t LoadBytes(const BYTE* p)
{
    if constexpr (N == 1 || N == 2 || N == 4 || N == 8) {
        using Word = std::conditional_t<N == 1, std::uint8_t,
                                        std::conditional_t<N == 2, std::uint16_t,
                                                           std::conditional_t<N == 4, std::uint32_t, std::uint64_t>>>;
        Word v;
        std::memcpy(&v, p, N);
        return v;
    } else {
        constexpr int low = N == 3 ? 2 : 4; // 3 or 6 bytes
        return LoadBytes<low>(p) | (LoadBytes<N - low>(p + low) << (8 * low));
    }
}

template <int N>
void StoreBytes(BYTE* p, std::uint64_t v)
{
    if constexpr (N == 1 || N == 2 || N == 4 || N == 8) {
        std::memcpy(p, &v, N); // little-endian: the low bytes
    } else {
        constexpr int low = N == 3 ? 2 : 4;
        StoreBytes<low>(p, v);
        StoreBytes<N - low>(p + low, v >> (8 * low));
    }
}

// Widens bytes (up to 8) to 16-bit lanes and back.
template <int N>
__m128i Load(const BYTE* p)
{
    return _mm_unpacklo_epi8(_mm_cvtsi64_si128(std::int64_t(LoadBytes<N>(p))), _mm_setzero_si128());
}

template <int N>
void Store(BYTE* p, __m128i v)
{
    StoreBytes<N>(p, std::uint64_t(_mm_cvtsi128_si64(_mm_packus_epi16(v, v))));
}

__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Undoes the sub, average and Paeth filters, a pixel of N bytes at a time in 16-bit lanes (each
// pixel depends on the one before it). The row's first pixel has a zero neighbour on the left.
// `out` may lie before `in` in the same memory: each pixel is read before its result is stored.
template <int N>
void UnfilterPixels(int filter, const BYTE* in, BYTE* out, const BYTE* above, size_t rowBytes)
{
    const __m128i bytes = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (size_t i = 0; i < rowBytes; i += N) {
        const __m128i x = Load<N>(in + i), b = Load<N>(above + i);
        __m128i predicted;
        if (filter == 1) {
            predicted = a;
        } else if (filter == 3) {
            predicted = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        } else {
            const __m128i pa = Abs16(_mm_sub_epi16(b, c)), pb = Abs16(_mm_sub_epi16(a, c));
            const __m128i pc = Abs16(_mm_add_epi16(_mm_sub_epi16(b, c), _mm_sub_epi16(a, c)));
            const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
            const __m128i takeA = _mm_cmpeq_epi16(smallest, pa);
            const __m128i takeB = _mm_andnot_si128(takeA, _mm_cmpeq_epi16(smallest, pb));
            const __m128i takeC = _mm_andnot_si128(_mm_or_si128(takeA, takeB), _mm_set1_epi16(-1));
            predicted = _mm_or_si128(_mm_or_si128(_mm_and_si128(takeA, a), _mm_and_si128(takeB, b)),
                                     _mm_and_si128(takeC, c));
        }
        a = _mm_and_si128(_mm_add_epi16(x, predicted), bytes);
        c = b;
        Store<N>(out + i, a);
    }
}

// Undoes a row's filter from `in` into `out`, which lies at or before `in`; false for a filter
// type PNG does not have.
bool Unfilter(int filter, const BYTE* in, BYTE* out, const BYTE* above, size_t rowBytes, int pixelBytes)
{
    if (filter == 0) {
        std::memmove(out, in, rowBytes);
        return true;
    }
    if (filter == 2) {
        for (size_t i = 0; i < rowBytes; ++i) out[i] = BYTE(in[i] + above[i]);
        return true;
    }
    if (filter != 1 && filter != 3 && filter != 4) return false;
    switch (pixelBytes) {
    case 1: UnfilterPixels<1>(filter, in, out, above, rowBytes); break;
    case 2: UnfilterPixels<2>(filter, in, out, above, rowBytes); break;
    case 3: UnfilterPixels<3>(filter, in, out, above, rowBytes); break;
    case 4: UnfilterPixels<4>(filter, in, out, above, rowBytes); break;
    case 6: UnfilterPixels<6>(filter, in, out, above, rowBytes); break;
    case 8: UnfilterPixels<8>(filter, in, out, above, rowBytes); break;
    default: return false;
    }
    return true;
}

// Puts a file-order row (red first, 16-bit samples big-endian) in the bitmap's order, in place.
void ToBitmapOrder(BYTE* row, std::uint32_t width, int channels, bool wide, bool swapRedBlue)
{
    const size_t samples = size_t(width) * size_t(channels);
    if (!wide && swapRedBlue && channels == 4) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t v;
            std::memcpy(&v, row + 4 * size_t(x), 4);
            v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            std::memcpy(row + 4 * size_t(x), &v, 4);
        }
        return;
    }
    if (!wide && swapRedBlue && channels == 3) {
        for (size_t at = 0; at < samples; at += 3) std::swap(row[at], row[at + 2]);
        return;
    }
    if (wide)
        for (size_t s = 0; s < samples; ++s) std::swap(row[2 * s], row[2 * s + 1]);
    if (!swapRedBlue) return;
    const size_t sampleBytes = wide ? 2 : 1, pixelBytes = sampleBytes * size_t(channels);
    for (size_t at = 0; at < samples * sampleBytes; at += pixelBytes)
        for (size_t b = 0; b < sampleBytes; ++b) std::swap(row[at + b], row[at + 2 * sampleBytes + b]);
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
// The buffers of the thread's decode buffer scopes, kept from one picture to the next.
struct ThreadBuffers {
    int scopes = 0;
    std::vector<BYTE> joined;
    std::vector<BYTE> encoded;
};
thread_local ThreadBuffers t_buffers;

} // namespace

CDecodeBufferScope::CDecodeBufferScope() { ++t_buffers.scopes; }

CDecodeBufferScope::~CDecodeBufferScope()
{
    if (--t_buffers.scopes == 0) t_buffers = ThreadBuffers();
}

std::vector<BYTE>* CDecodeBufferScope::EncodedBytes() { return t_buffers.scopes > 0 ? &t_buffers.encoded : nullptr; }

bool DecodeWithLibdeflate(const std::uint8_t* data, std::size_t size, int targetOrder, DecodedPicture& picture)
{
    Header header;
    std::vector<std::pair<const BYTE*, size_t>> idat;
    // A decode buffer scope keeps the joining buffer for the next picture.
    std::vector<BYTE> ownJoined;
    std::vector<BYTE>& joined = t_buffers.scopes > 0 ? t_buffers.joined : ownJoined;
    if (!ReadChunks(data, size, header, idat, joined)) return false;
    const bool colour = (header.colourType & 2) != 0, alpha = (header.colourType & 4) != 0;
    int order = 0, bitsPerPixel = 0;
    if (!DecodedLayout(colour, alpha, header.bitDepth, targetOrder, order, bitsPerPixel)) return false;
    const int channels = (colour ? 3 : 1) + (alpha ? 1 : 0);
    const int pixelBytes = channels * header.bitDepth / 8;
    const size_t rowBytes = size_t(header.width) * size_t(pixelBytes);
    const size_t filteredBytes = (rowBytes + 1) * header.height;

    const bool split = idat.size() > 1;
    const BYTE* packed = split ? joined.data() : idat.front().first;
    const size_t packedBytes = split ? joined.size() : idat.front().second;
    // The filtered rows are one byte longer than the picture's and may have no padding: they
    // end where the block's slack after its last row ends (a byte a row and a lead).
    DecodedPicture decoded;
    if (!AllocateDecoded(header.width, header.height, bitsPerPixel, decoded)) return false;
    const size_t stride = rowBytes + size_t(decoded.block.Padding());
    BYTE* const pixels = decoded.block.Data();
    BYTE* const filtered = pixels + stride * header.height + Kernel::PixelBlockSlack(int(header.height)) - filteredBytes;
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    // The data must fill the picture exactly.
    if (libdeflate_zlib_decompress(inflater.get(), packed, packedBytes, filtered, filteredBytes, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;

    // Row y is read from filtered + (rowBytes + 1) * y and written to pixels + stride * y, at
    // least the slack's lead before it, so a row's result never reaches bytes of a row still to be
    // read. The row above stays in file order until the row under it is unfiltered.
    const std::vector<BYTE> zeros(rowBytes, 0);
    const bool swap = colour && order != Kernel::ColourOrder::RGB;
    const bool wide = header.bitDepth == 16;
    const bool reorder = swap || wide;
    BYTE* above = nullptr;
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const BYTE* in = filtered + (rowBytes + 1) * y;
        BYTE* out = pixels + stride * y;
        if (!Unfilter(in[0], in + 1, out, above ? above : zeros.data(), rowBytes, pixelBytes)) return false;
        if (above && reorder) ToBitmapOrder(above, header.width, channels, wide, swap);
        above = out;
    }
    if (reorder) ToBitmapOrder(above, header.width, channels, wide, swap);
    // The slack held filtered bytes; what lies past the last row is left as zeros.
    if (decoded.block.Padding() > 0)
        for (std::uint32_t y = 0; y < header.height; ++y) std::memset(pixels + stride * y + rowBytes, 0, stride - rowBytes);
    decoded.order = order;
    picture = std::move(decoded);
    return true;
}

} // namespace OndixGDI::Png
