// The quick PNG decoder for pictures read one after another: the whole image data inflated in
// one call by libdeflate into a buffer kept from picture to picture, then the rows unfiltered
// and put in the bitmap's order while in cache. It serves the layouts this program's encoder
// writes (8- and 16-bit grey, grey with alpha, colour and colour with alpha, not interlaced, no
// transparency chunk) and leaves everything else, and any data it doubts, to the other decoders.
#include "platform/gdi/PngCodec.h"
#include "platform/gdi/PngDecoding.h"

#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/LargePages.h"

#include <libdeflate.h>

#include <emmintrin.h>

#include <cstdlib>
#include <cstring>
#include <memory>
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
// false otherwise.
bool ReadChunks(const BYTE* data, size_t size, Header& header, std::vector<std::pair<const BYTE*, size_t>>& idat)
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

// Widens bytes (up to 8) to 16-bit lanes and back.
template <int N>
__m128i Load(const BYTE* p)
{
    std::uint64_t v = 0;
    std::memcpy(&v, p, N);
    return _mm_unpacklo_epi8(_mm_cvtsi64_si128(std::int64_t(v)), _mm_setzero_si128());
}

template <int N>
void Store(BYTE* p, __m128i v)
{
    const std::uint64_t packed = std::uint64_t(_mm_cvtsi128_si64(_mm_packus_epi16(v, v)));
    std::memcpy(p, &packed, N);
}

__m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Undoes the sub, average and Paeth filters, a pixel of N bytes at a time in 16-bit lanes (each
// pixel depends on the one before it). The row's first pixel has a zero neighbour on the left.
template <int N>
void UnfilterPixels(int filter, BYTE* row, const BYTE* above, size_t rowBytes)
{
    const __m128i bytes = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (size_t i = 0; i < rowBytes; i += N) {
        const __m128i x = Load<N>(row + i), b = Load<N>(above + i);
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
        Store<N>(row + i, a);
    }
}

// Undoes a row's filter in place; false for a filter type PNG does not have.
bool Unfilter(int filter, BYTE* row, const BYTE* above, size_t rowBytes, int pixelBytes)
{
    if (filter == 0) return true;
    if (filter == 2) {
        for (size_t i = 0; i < rowBytes; ++i) row[i] = BYTE(row[i] + above[i]);
        return true;
    }
    if (filter != 1 && filter != 3 && filter != 4) return false;
    switch (pixelBytes) {
    case 1: UnfilterPixels<1>(filter, row, above, rowBytes); break;
    case 2: UnfilterPixels<2>(filter, row, above, rowBytes); break;
    case 3: UnfilterPixels<3>(filter, row, above, rowBytes); break;
    case 4: UnfilterPixels<4>(filter, row, above, rowBytes); break;
    case 6: UnfilterPixels<6>(filter, row, above, rowBytes); break;
    case 8: UnfilterPixels<8>(filter, row, above, rowBytes); break;
    default: return false;
    }
    return true;
}

// A file-order row (red first, 16-bit samples big-endian) in the bitmap's order.
void ToBitmapOrder(const BYTE* in, BYTE* out, std::uint32_t width, int channels, bool wide, bool swapRedBlue)
{
    const size_t samples = size_t(width) * size_t(channels);
    if (!wide && swapRedBlue && channels == 4) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t v;
            std::memcpy(&v, in + 4 * size_t(x), 4);
            v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            std::memcpy(out + 4 * size_t(x), &v, 4);
        }
        return;
    }
    if (!wide) {
        std::memcpy(out, in, samples);
    } else {
        for (size_t s = 0; s < samples; ++s) {
            out[2 * s] = in[2 * s + 1];
            out[2 * s + 1] = in[2 * s];
        }
    }
    if (!swapRedBlue) return;
    const size_t sampleBytes = wide ? 2 : 1, pixelBytes = sampleBytes * size_t(channels);
    for (size_t at = 0; at < samples * sampleBytes; at += pixelBytes)
        for (size_t b = 0; b < sampleBytes; ++b) std::swap(out[at + b], out[at + 2 * sampleBytes + b]);
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct FreeBytes {
    void operator()(BYTE* p) const { std::free(p); }
};

// The buffers of the thread's decode buffer scopes, kept from one picture to the next.
struct ThreadBuffers {
    int scopes = 0;
    std::unique_ptr<BYTE, FreeBytes> inflated;
    size_t inflatedSize = 0;
    std::vector<BYTE> joined;
    std::vector<BYTE> encoded;
};
thread_local ThreadBuffers t_buffers;

// A buffer of at least the size, asked of the allocation cap: the thread's when it is large
// enough, else a new one that becomes the thread's. Null when it cannot be had.
BYTE* InflateBuffer(size_t bytes)
{
    if (!Kernel::AllocationCap::Permits(bytes)) return nullptr;
    if (t_buffers.inflated && t_buffers.inflatedSize >= bytes) return t_buffers.inflated.get();
    t_buffers.inflated.reset(static_cast<BYTE*>(std::malloc(bytes)));
    t_buffers.inflatedSize = t_buffers.inflated ? bytes : 0;
    Kernel::AdviseLargePages(t_buffers.inflated.get(), t_buffers.inflatedSize);
    return t_buffers.inflated.get();
}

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
    if (t_buffers.scopes == 0 || !ReadChunks(data, size, header, idat)) return false;
    const bool colour = (header.colourType & 2) != 0, alpha = (header.colourType & 4) != 0;
    int order = 0, bitsPerPixel = 0;
    if (!DecodedLayout(colour, alpha, header.bitDepth, targetOrder, order, bitsPerPixel)) return false;
    const int channels = (colour ? 3 : 1) + (alpha ? 1 : 0);
    const int pixelBytes = channels * header.bitDepth / 8;
    const size_t rowBytes = size_t(header.width) * size_t(pixelBytes);
    const size_t filteredBytes = (rowBytes + 1) * header.height;

    // Image data split over several chunks is joined: libdeflate reads one buffer.
    const BYTE* packed = idat.front().first;
    size_t packedBytes = idat.front().second;
    if (idat.size() > 1) {
        std::vector<BYTE>& joined = t_buffers.joined;
        joined.clear();
        for (const auto& [body, length] : idat) joined.insert(joined.end(), body, body + length);
        packed = joined.data();
        packedBytes = joined.size();
    }
    DecodedPicture decoded;
    if (!AllocateDecoded(header.width, header.height, bitsPerPixel, decoded)) return false;
    BYTE* const filtered = InflateBuffer(filteredBytes);
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(libdeflate_alloc_decompressor());
    if (!filtered || !inflater) return false;
    // The data must fill the picture exactly.
    if (libdeflate_zlib_decompress(inflater.get(), packed, packedBytes, filtered, filteredBytes, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;

    const std::vector<BYTE> zeros(rowBytes, 0);
    const bool swap = colour && order != Kernel::ColourOrder::RGB;
    const size_t stride = rowBytes + size_t(decoded.block.Padding());
    const BYTE* above = zeros.data();
    for (std::uint32_t y = 0; y < header.height; ++y) {
        BYTE* row = filtered + (rowBytes + 1) * y;
        if (!Unfilter(row[0], row + 1, above, rowBytes, pixelBytes)) return false;
        ToBitmapOrder(row + 1, decoded.block.Data() + stride * y, header.width, channels, header.bitDepth == 16, swap);
        above = row + 1;
    }
    decoded.order = order;
    picture = std::move(decoded);
    return true;
}

} // namespace OndixGDI::Png
