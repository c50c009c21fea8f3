/*
 * Drives zlib's streaming calls in a loop, feeding input and output in slices that fit its 32-bit
 * counters. Compress builds its result in a vector of its own and moves it to the caller only on
 * success, so a failure leaves out untouched. Expand writes straight into the caller's buffer,
 * which may therefore hold part of the content after a failure. Each call sets up and ends its own
 * z_stream.
 */
#include "platform/common/OCCompressorZLib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {
// zlib counts in 32-bit units: longer buffers go through in slices.
constexpr std::size_t kSlice = std::numeric_limits<uInt>::max();
} // namespace

OCCompressorZLib::OCCompressorZLib(int level) : m_level(std::clamp(level, 0, 9)) {}

bool OCCompressorZLib::Compress(const BYTE* data, std::size_t size, std::vector<BYTE>& out) const
{
    z_stream stream{};
    if (deflateInit(&stream, m_level) != Z_OK) return false;
    // The estimate covers the first slice only; longer input relies on the doubling in the loop.
    std::vector<BYTE> result(deflateBound(&stream, uLong(std::min(size, kSlice))) + 64);
    stream.next_in = const_cast<Bytef*>(data);
    std::size_t inputLeft = size;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == result.size()) result.resize(result.size() * 2);
        const std::size_t written = stream.total_out;
        // Set anew each round, because a resize may have moved the buffer.
        stream.next_out = result.data() + written;
        stream.avail_out = uInt(std::min(result.size() - written, kSlice));
        if (stream.avail_in == 0) {
            stream.avail_in = uInt(std::min(inputLeft, kSlice));
            inputLeft -= stream.avail_in;
        }
        // inputLeft counts what zlib has not been handed yet, so Z_FINISH starts with the last
        // slice. Empty input finishes at once and still gives a valid stream.
        status = deflate(&stream, inputLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        // Only a lack of room, which the next round provides.
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    const bool done = status == Z_STREAM_END;
    if (done) result.resize(stream.total_out);
    deflateEnd(&stream);
    if (done) out = std::move(result);
    return done;
}

bool OCCompressorZLib::Expand(const BYTE* data, std::size_t size, BYTE* output, std::size_t outputSize) const
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.next_out = output;
    std::size_t inputLeft = size;
    std::size_t outputLeft = outputSize;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0) {
            // The input ended before the end marker; status is still Z_OK, so the result is false.
            if (inputLeft == 0) break;
            stream.avail_in = uInt(std::min(inputLeft, kSlice));
            inputLeft -= stream.avail_in;
        }
        if (stream.avail_out == 0) {
            // Output full before the end marker: only more output could follow, unless the
            // marker comes next, which a one-byte probe tells.
            if (outputLeft == 0) {
                BYTE probe = 0;
                stream.next_out = &probe;
                stream.avail_out = 1;
                status = inflate(&stream, Z_NO_FLUSH);
                // A byte in the probe means the content exceeds outputSize; only Z_STREAM_END from
                // this call counts as success.
                if (stream.avail_out == 0) status = Z_BUF_ERROR;
                break;
            }
            stream.avail_out = uInt(std::min(outputLeft, kSlice));
            outputLeft -= stream.avail_out;
        }
        status = inflate(&stream, Z_NO_FLUSH);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}
