/*
 * Turns one channel's compressed PSD data into a plane of rows at full size. DecodePlane allocates
 * the zeroed plane and dispatches on the compression; zlib data goes through Inflate and, when
 * predicted, Unpredict. FewestBytes lets a caller test declared dimensions against the data at
 * hand before that allocation.
 */
#include "platform/gdi/filters/PSDPlanes.h"

#include "platform/gdi/filters/PackBits.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace OndixIMG::PSDPlanes {

namespace {
// Deflate codes at most about 1032 bytes into one, past its two header bytes.
constexpr std::uint64_t kDeflateBestRatio = 1032;
} // namespace

bool IsKnown(int compression) { return compression >= kRaw && compression <= kZipPredicted; }

bool IsZip(int compression) { return compression == kZip || compression == kZipPredicted; }

std::uint64_t FewestBytes(std::uint64_t rowBytes, std::uint64_t rows)
{
    // Each row costs a 2-byte count plus 2 bytes for every run of up to 128. For 10 rows of 300
    // bytes that is 10 * (2 + 2 * 3) = 80, against 3000 raw and 2 + 3000 / 1032 = 4 for deflate,
    // so the answer is 4.
    const std::uint64_t packBits = rows * (2 + 2 * ((rowBytes + 127) / 128));
    const std::uint64_t deflate = 2 + rowBytes * rows / kDeflateBestRatio;
    return std::min({rowBytes * rows, packBits, deflate});
}

// The caller sizes out beforehand; its length is the amount expected.
bool Inflate(const BYTE* data, std::size_t size, std::vector<BYTE>& out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<BYTE*>(data);
    stream.next_out = out.data();
    std::size_t inLeft = size, outLeft = out.size();
    int status = Z_OK;
    // zlib counts in 32 bits: large planes go through in pieces.
    while (status == Z_OK && outLeft > 0) {
        const uInt inPiece = uInt(std::min<std::size_t>(inLeft, UINT_MAX));
        const uInt outPiece = uInt(std::min<std::size_t>(outLeft, UINT_MAX));
        stream.avail_in = inPiece;
        stream.avail_out = outPiece;
        status = inflate(&stream, Z_NO_FLUSH);
        inLeft -= inPiece - stream.avail_in;
        outLeft -= outPiece - stream.avail_out;
        // Running out of one piece is no error while both input and output remain, so the loop
        // goes on with the next.
        if (status == Z_BUF_ERROR && inLeft > 0 && outLeft > 0) status = Z_OK;
    }
    inflateEnd(&stream);
    // A full plane is enough: the stream need not have reached its end.
    return outLeft == 0 && (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR);
}

void Unpredict(BYTE* plane, std::size_t rowBytes, std::size_t rows, int depth)
{
    for (std::size_t y = 0; y < rows; ++y) {
        BYTE* row = plane + y * rowBytes;
        if (depth == 16) {
            for (std::size_t x = 2; x + 1 < rowBytes; x += 2) {
                // Works left to right on restored neighbours, modulo 65536: 01 FF followed by the
                // difference 00 02 becomes 02 01.
                const unsigned sum = unsigned(row[x] << 8 | row[x + 1]) + unsigned(row[x - 2] << 8 | row[x - 1]);
                row[x] = BYTE(sum >> 8);
                row[x + 1] = BYTE(sum);
            }
        } else {
            for (std::size_t x = 1; x < rowBytes; ++x) row[x] = BYTE(row[x] + row[x - 1]);
        }
    }
}

bool DecodePlane(const BYTE* data, std::size_t size, int compression, std::size_t rowBytes, std::size_t rows, int depth,
                 std::vector<BYTE>& plane)
{
    plane.assign(rowBytes * rows, 0);
    switch (compression) {
    case kRaw: std::memcpy(plane.data(), data, std::min(size, plane.size())); return true;
    case kRLE: {
        // The rows' code starts after the table of counts, at byte 6 for three rows. Clamping to
        // size keeps size - at from wrapping when the table itself is cut short.
        std::size_t at = std::min(size, rows * 2);
        for (std::size_t y = 0; y < rows && (y + 1) * 2 <= size; ++y) {
            const std::size_t count = std::min<std::size_t>(std::size_t(data[y * 2] << 8 | data[y * 2 + 1]), size - at);
            PackBitsDecode(data + at, count, plane.data() + y * rowBytes, rowBytes);
            at += count;
        }
        return true;
    }
    case kZip:
    case kZipPredicted:
        if (!Inflate(data, size, plane)) return false;
        if (compression == kZipPredicted) Unpredict(plane.data(), rowBytes, rows, depth);
        return true;
    default: return false;
    }
}

} // namespace OndixIMG::PSDPlanes
