/*
 * Encodes and decodes single rows of PackBits. The encoder gathers literals until a run of two or
 * more equal bytes begins, and the decoder clamps each copy to what is left of input and row, so
 * truncated code gives a shorter result.
 */
#include "platform/gdi/filters/PackBits.h"

#include <algorithm>
#include <cstring>

namespace OndixIMG {

namespace {
constexpr std::size_t kLongestLiteral = 127;
constexpr std::size_t kLongestRunRepeats = 127; // equal bytes after the first
constexpr BYTE kNoOp = 128;
} // namespace

std::size_t PackBitsEncodeRow(const BYTE* row, std::size_t length, std::vector<BYTE>& out)
{
    const std::size_t start = out.size();
    std::vector<BYTE> literal;
    const auto flush = [&] {
        if (literal.empty()) return;
        out.push_back(BYTE(literal.size() - 1));
        out.insert(out.end(), literal.begin(), literal.end());
        literal.clear();
    };
    for (std::size_t i = 0; i < length;) {
        std::size_t repeats = 0;
        while (repeats < kLongestRunRepeats && i + repeats + 1 < length && row[i + repeats + 1] == row[i]) ++repeats;
        if (repeats > 0) {
            // Pending literals precede the run in the row, so they must go out first.
            flush();
            // Five equal bytes have 4 repeats and give header 252, which decodes as 257 - 252 = 5.
            // At most 127 repeats keep the header at 129 or above, clear of the no-op.
            out.push_back(BYTE(-int(repeats)));
            out.push_back(row[i]);
            i += repeats + 1;
            continue;
        }
        if (literal.size() == kLongestLiteral) flush();
        literal.push_back(row[i++]);
    }
    flush();
    if ((out.size() - start) % 2 != 0) out.push_back(kNoOp);
    return out.size() - start;
}

std::size_t PackBitsDecode(const BYTE* input, std::size_t inputLength, BYTE* row, std::size_t rowLength)
{
    std::size_t in = 0;
    std::size_t written = 0;
    while (in < inputLength && written < rowLength) {
        const BYTE header = input[in++];
        if (header < kNoOp) {
            // The header's full length is still skipped afterwards; passing the input's end just
            // ends the loop.
            const std::size_t count = std::min({std::size_t(header) + 1, inputLength - in, rowLength - written});
            std::memcpy(row + written, input + in, count);
            in += std::size_t(header) + 1;
            written += count;
        } else if (header > kNoOp) {
            if (in >= inputLength) break;
            const std::size_t count = std::min(std::size_t(257 - header), rowLength - written);
            std::memset(row + written, input[in++], count);
            written += count;
        }
    }
    return written;
}

} // namespace OndixIMG
