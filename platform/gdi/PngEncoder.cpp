#include "platform/gdi/PngCodec.h"

#include "platform/gdi/PngAdam7Writer.h"

#include "platform/kernel/ColourOrder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace OndixGDI::Png {

namespace {

constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kDataChunkBytes = 1u << 18;

enum Filter : BYTE { kNone, kSub, kUp, kAverage, kPaeth, kFilters };

void PutBigEndian(std::vector<BYTE>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(BYTE(value >> shift));
}

void AppendChunk(std::vector<BYTE>& out, const char* type, const BYTE* body, size_t length)
{
    PutBigEndian(out, std::uint32_t(length));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body, body + length);
    PutBigEndian(out, std::uint32_t(crc32(0, &out[typeAt], uInt(length + 4))));
}

int ColourType(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    switch (bitmap.GetColourOrder()) {
    case Kernel::ColourOrder::RGB:
    case Kernel::ColourOrder::BGR:
        if (layout.channels == 1) return 0;
        return layout.HasAlpha() ? 6 : 2;
    case Kernel::ColourOrder::Grey: return layout.IsValid() ? 0 : -1;
    case Kernel::ColourOrder::GreyAlpha: return layout.IsValid() ? 4 : -1;
    default: return -1;
    }
}

// A row in the file's sample order: red first, 16-bit samples big-endian.
void FileOrderRow(const BYTE* row, size_t rowBytes, int channels, int bytesPerSample, bool blueFirst, BYTE* out)
{
    std::memcpy(out, row, rowBytes);
    if (blueFirst && channels >= 3) {
        const size_t pixel = size_t(channels) * size_t(bytesPerSample);
        for (size_t at = 0; at < rowBytes; at += pixel)
            for (int b = 0; b < bytesPerSample; ++b) std::swap(out[at + size_t(b)], out[at + size_t(2 * bytesPerSample + b)]);
    }
    if (bytesPerSample == 2)
        for (size_t at = 0; at + 1 < rowBytes; at += 2) std::swap(out[at], out[at + 1]);
}

// The Paeth predictor without branches, so that the filtering loop runs in vector lanes.
inline int PaethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bc;
}

// A filtered byte read as signed, without its sign.
inline unsigned Magnitude(BYTE v) { return unsigned(std::abs(int(std::int8_t(v)))); }

// Each filter's bytes of row bytes [from, to), which all have a left neighbour, and the sums
// of their magnitudes. Restricted pointers and local sums let the loop run in vector lanes;
// 32-bit sums hold 2^24 bytes' worth.
void FilterSpan(const BYTE* __restrict row, const BYTE* __restrict above, size_t pixelBytes, size_t from, size_t to,
                BYTE* __restrict sub, BYTE* __restrict up, BYTE* __restrict average, BYTE* __restrict paeth,
                std::uint64_t* sums)
{
    std::uint32_t none = 0, s = 0, u = 0, v = 0, p = 0;
    for (size_t i = from; i < to; ++i) {
        const int x = row[i], a = row[i - pixelBytes], b = above[i], c = above[i - pixelBytes];
        sub[i] = BYTE(x - a);
        up[i] = BYTE(x - b);
        average[i] = BYTE(x - ((a + b) >> 1));
        paeth[i] = BYTE(x - PaethPredictor(a, b, c));
        none += Magnitude(BYTE(x));
        s += Magnitude(sub[i]);
        u += Magnitude(up[i]);
        v += Magnitude(average[i]);
        p += Magnitude(paeth[i]);
    }
    sums[kNone] += none;
    sums[kSub] += s;
    sums[kUp] += u;
    sums[kAverage] += v;
    sums[kPaeth] += p;
}

// Filters a row with each filter and keeps the one whose bytes, read as signed, sum smallest
// (the usual heuristic: small residuals compress best). `filtered` holds a row per filter,
// each behind its filter byte; answers the chosen one.
const BYTE* FilterRow(const BYTE* row, const BYTE* above, size_t rowBytes, size_t pixelBytes,
                      std::array<std::vector<BYTE>, kFilters>& filtered)
{
    BYTE* none = filtered[kNone].data() + 1;
    BYTE* sub = filtered[kSub].data() + 1;
    BYTE* up = filtered[kUp].data() + 1;
    BYTE* average = filtered[kAverage].data() + 1;
    BYTE* paeth = filtered[kPaeth].data() + 1;
    std::memcpy(none, row, rowBytes);
    std::uint64_t sums[kFilters] = {};
    // The first pixel has no left neighbour: Sub keeps it, Average and Paeth take the row above.
    const size_t first = std::min(pixelBytes, rowBytes);
    for (size_t i = 0; i < first; ++i) {
        sub[i] = row[i];
        up[i] = BYTE(row[i] - above[i]);
        average[i] = BYTE(row[i] - (above[i] >> 1));
        paeth[i] = BYTE(row[i] - above[i]);
        const BYTE* bytes[kFilters] = {none, sub, up, average, paeth};
        for (int f = 0; f < kFilters; ++f) sums[f] += Magnitude(bytes[f][i]);
    }
    constexpr size_t kSpan = size_t(1) << 24;
    for (size_t from = first; from < rowBytes; from += kSpan)
        FilterSpan(row, above, pixelBytes, from, std::min(rowBytes, from + kSpan), sub, up, average, paeth, sums);
    const auto best = std::min_element(std::begin(sums), std::end(sums));
    return filtered[size_t(best - std::begin(sums))].data();
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// The signature and the header chunk.
std::vector<BYTE> StartFile(int width, int height, int depth, int colourType)
{
    std::vector<BYTE> encoded(kSignature, kSignature + sizeof kSignature);
    BYTE header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = BYTE(std::uint32_t(width) >> (24 - 8 * i));
        header[4 + i] = BYTE(std::uint32_t(height) >> (24 - 8 * i));
    }
    header[8] = BYTE(depth);
    header[9] = BYTE(colourType);
    AppendChunk(encoded, "IHDR", header, sizeof header);
    return encoded;
}

// Room for bytes that are written before they are read, without a clearing pass over them
// (for the compressed data, only the part the compressor fills is ever touched); null when
// memory runs out.
std::unique_ptr<BYTE[]> Uncleared(size_t bytes)
{
    return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[bytes]);
}

// Compresses the rows that readRow(y, row) puts in file order into data chunks, each row
// behind its filter: the one that suits it when filtering, else none (stored data, and
// palette indices, which differences do not make smaller). The filtered rows are compressed in
// one piece with libdeflate, which at the same level makes data a little smaller than zlib in
// about half its time.
template <class ReadRow>
bool AppendImageData(std::vector<BYTE>& encoded, int height, size_t rowBytes, size_t pixelBytes, int level, bool filter,
                     ReadRow readRow)
{
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) return false;
    const size_t lineBytes = rowBytes + 1;
    // The whole filtered picture and its compressed form are held at once: a picture too large
    // for memory is refused, as a failed encoding, rather than thrown through the caller.
    const size_t linesBytes = lineBytes * size_t(height);
    std::unique_ptr<BYTE[]> lines = Uncleared(linesBytes);
    if (!lines) return false;
    std::vector<BYTE> row(rowBytes), above(rowBytes, 0);
    std::array<std::vector<BYTE>, kFilters> filtered;
    for (BYTE f = 0; f < kFilters; ++f) {
        filtered[f].assign(lineBytes, 0);
        filtered[f][0] = f;
    }
    const bool filtering = filter && level > 0;
    for (int y = 0; y < height; ++y) {
        BYTE* line = lines.get() + size_t(y) * lineBytes;
        readRow(y, row.data());
        if (!filtering) {
            line[0] = kNone;
            std::memcpy(line + 1, row.data(), rowBytes);
        } else {
            std::memcpy(line, FilterRow(row.data(), above.data(), rowBytes, pixelBytes, filtered), lineBytes);
        }
        row.swap(above);
    }
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), linesBytes);
    const std::unique_ptr<BYTE[]> compressed = Uncleared(bound);
    if (!compressed) return false;
    const size_t length = libdeflate_zlib_compress(compressor.get(), lines.get(), linesBytes, compressed.get(), bound);
    if (length == 0) return false;
    lines.reset();
    // Data chunks of at most kDataChunkBytes each.
    encoded.reserve(encoded.size() + length + (length / kDataChunkBytes + 2) * 12);
    for (size_t at = 0; at < length; at += kDataChunkBytes)
        AppendChunk(encoded, "IDAT", compressed.get() + at, std::min(kDataChunkBytes, length - at));
    AppendChunk(encoded, "IEND", nullptr, 0);
    return true;
}

int Level(int compression) { return compression < 0 ? kDefaultCompression : std::min(compression, 9); }

} // namespace

bool Encode(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out, int compression, bool interlaced)
{
    const int colourType = ColourType(bitmap);
    if (colourType < 0 || !bitmap.HasPixels()) return false;
    const int depth = bitmap.GetBitsPerChannel();
    const int channels = bitmap.GetBitsPerPixel() / depth;
    const size_t pixelBytes = size_t(bitmap.GetBitsPerPixel() / 8);
    const size_t rowBytes = size_t(bitmap.Width()) * pixelBytes;
    const bool blueFirst = bitmap.GetColourOrder() == Kernel::ColourOrder::BGR;
    const auto readRow = [&](int y, BYTE* row) { FileOrderRow(bitmap.GetRow(y), rowBytes, channels, depth / 8, blueFirst, row); };
    if (interlaced)
        return WriteAdam7({bitmap.Width(), bitmap.Height(), depth, colourType, rowBytes, {}, {}, readRow}, Level(compression), out);
    std::vector<BYTE> encoded = StartFile(bitmap.Width(), bitmap.Height(), depth, colourType);
    if (!AppendImageData(encoded, bitmap.Height(), rowBytes, pixelBytes, Level(compression), true, readRow)) return false;
    out = std::move(encoded);
    return true;
}

bool EncodeIndexed(const IndexedImage& image, std::vector<BYTE>& out, int compression, bool interlaced)
{
    const size_t entries = image.palette.size() / 3;
    if (image.width < 1 || image.height < 1 || entries < 1 || entries > 256 || image.palette.size() % 3 != 0 ||
        image.alpha.size() > entries || image.indices.size() != size_t(image.width) * size_t(image.height))
        return false;
    for (BYTE index : image.indices)
        if (index >= entries) return false;
    const size_t rowBytes = size_t(image.width);
    const auto readRow = [&](int y, BYTE* row) { std::memcpy(row, &image.indices[size_t(y) * rowBytes], rowBytes); };
    if (interlaced)
        return WriteAdam7({image.width, image.height, 8, 3, rowBytes, image.palette, image.alpha, readRow}, Level(compression), out);
    std::vector<BYTE> encoded = StartFile(image.width, image.height, 8, 3);
    AppendChunk(encoded, "PLTE", image.palette.data(), image.palette.size());
    if (!image.alpha.empty()) AppendChunk(encoded, "tRNS", image.alpha.data(), image.alpha.size());
    if (!AppendImageData(encoded, image.height, rowBytes, 1, Level(compression), false, readRow)) return false;
    out = std::move(encoded);
    return true;
}

} // namespace OndixGDI::Png
