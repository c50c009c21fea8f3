#include "platform/gdi/PngCodec.h"

#include "platform/gdi/PngAdam7Writer.h"

#include "platform/kernel/ColourOrder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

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

int PaethPredictor(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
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
    for (size_t i = 0; i < rowBytes; ++i) {
        const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
        const int b = above[i];
        const int c = i >= pixelBytes ? above[i - pixelBytes] : 0;
        sub[i] = BYTE(row[i] - a);
        up[i] = BYTE(row[i] - b);
        average[i] = BYTE(row[i] - (a + b) / 2);
        paeth[i] = BYTE(row[i] - PaethPredictor(a, b, c));
    }
    const BYTE* best = nullptr;
    std::uint64_t bestSum = UINT64_MAX;
    for (const auto& candidate : filtered) {
        std::uint64_t sum = 0;
        for (size_t i = 1; i <= rowBytes; ++i) sum += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
        if (sum < bestSum) bestSum = sum, best = candidate.data();
    }
    return best;
}

struct EndDeflate {
    void operator()(z_stream* stream) const { deflateEnd(stream); }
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

// Compresses the rows that readRow(y, row) puts in file order into data chunks, each row
// behind its filter: the one that suits it when filtering, else none (stored data, and
// palette indices, which differences do not make smaller).
template <class ReadRow>
bool AppendImageData(std::vector<BYTE>& encoded, int height, size_t rowBytes, size_t pixelBytes, int level, bool filter,
                     ReadRow readRow)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, 15, 8, level == 0 || !filter ? Z_DEFAULT_STRATEGY : Z_FILTERED) != Z_OK)
        return false;
    const std::unique_ptr<z_stream, EndDeflate> ending(&stream);
    // At the default level the match search follows 64 links of a hash chain instead of 128:
    // on photographs the data comes out within about 3 % of the longer search's size, in about
    // two thirds of its time.
    if (level == kDefaultCompression) deflateTune(&stream, 8, 16, 128, 64);

    std::vector<BYTE> row(rowBytes), above(rowBytes, 0), compressed(kDataChunkBytes);
    std::array<std::vector<BYTE>, kFilters> filtered;
    for (BYTE f = 0; f < kFilters; ++f) {
        filtered[f].assign(rowBytes + 1, 0);
        filtered[f][0] = f;
    }
    // Each full buffer of compressed data becomes one data chunk.
    const auto emit = [&] {
        AppendChunk(encoded, "IDAT", compressed.data(), compressed.size() - stream.avail_out);
        stream.next_out = compressed.data();
        stream.avail_out = uInt(compressed.size());
    };
    stream.next_out = compressed.data();
    stream.avail_out = uInt(compressed.size());
    const bool filtering = filter && level > 0;
    for (int y = 0; y < height; ++y) {
        readRow(y, row.data());
        const BYTE* chosen = filtered[kNone].data();
        if (!filtering) std::memcpy(filtered[kNone].data() + 1, row.data(), rowBytes);
        else chosen = FilterRow(row.data(), above.data(), rowBytes, pixelBytes, filtered);
        stream.next_in = const_cast<BYTE*>(chosen);
        stream.avail_in = uInt(rowBytes + 1);
        while (stream.avail_in > 0) {
            if (deflate(&stream, Z_NO_FLUSH) == Z_STREAM_ERROR) return false;
            if (stream.avail_out == 0) emit();
        }
        row.swap(above);
    }
    for (int status = Z_OK; status != Z_STREAM_END;) {
        status = deflate(&stream, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END) return false;
        if (stream.avail_out == 0 || status == Z_STREAM_END) emit();
    }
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
