/*
 * Holds the whole content in m_data, with m_position as the cursor that Read, Write and Seek
 * share. Open either inflates an existing file into that buffer or starts with an empty one, and
 * m_writing then decides which of Read and Write is allowed. Nothing is written to disk until
 * Close, which builds header and zlib stream in memory and hands them to OCReplaceFileAtomically
 * in one piece. Seek and Write both keep the cursor within kMaxContentBytes, so the size limit
 * holds on both the reading and the writing side.
 */
#include "platform/common/OCCompressionFile.h"

#include "platform/common/OCReplacementFile.h"
#include "platform/kernel/AllocationCap.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

constexpr char kMagic[4] = {'O', 'C', 'Z', 'F'};
// 4 magic bytes, 4 of type and 8 of length; the zlib stream starts right after them.
constexpr size_t kHeaderBytes = 16;

// Low byte first whatever the machine's own order: 0x0102 in 4 bytes becomes 02 01 00 00.
void PutLittle(std::string& out, ULONGLONG value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Starts at the highest byte so that each shift makes room for the next lower one; the exact
// inverse of PutLittle.
ULONGLONG GetLittle(const BYTE* in, int bytes)
{
    ULONGLONG value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | in[i];
    return value;
}

// Inflates exactly length bytes from the stream; false when it is damaged, shorter or longer.
// The content grows with what the stream gives, doubling from a small first piece (each size
// asked of the allocation cap), so a header's claim costs nothing until the data bears it out.
bool InflateExactly(const BYTE* in, size_t size, std::vector<BYTE>& out, size_t length)
{
    constexpr size_t kFirstPiece = 64 << 10;
    out.clear();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    size_t consumed = 0, produced = 0;
    int result = Z_OK;
    constexpr size_t kChunk = size_t(std::numeric_limits<uInt>::max());
    BYTE spare = 0;
    while (result == Z_OK) {
        // Grows only when the buffer is full: 64 KiB, then 128, 256 and so on, the last step cut
        // to length. A length of 0 never allocates and goes straight to the spare byte.
        if (produced == out.size() && produced < length) {
            const size_t grown = std::min(length, std::max(kFirstPiece, 2 * produced));
            // Leaves result at Z_OK, which the final test turns into a failure.
            if (!Kernel::AllocationCap::Permits(grown)) break;
            out.resize(grown);
        }
        stream.next_in = const_cast<BYTE*>(in + consumed);
        stream.avail_in = uInt(std::min(size - consumed, kChunk));
        const bool full = produced == length;
        // Past the declared length, a single spare byte shows whether the stream holds more.
        stream.next_out = full ? &spare : out.data() + produced;
        stream.avail_out = full ? 1 : uInt(std::min(out.size() - produced, kChunk));
        const uInt availIn = stream.avail_in, availOut = stream.avail_out;
        result = inflate(&stream, Z_NO_FLUSH);
        // zlib counts avail_in and avail_out down, so the differences are what this call used and
        // made.
        consumed += availIn - stream.avail_in;
        if (full) {
            // A byte landed in spare, so the stream is longer than the header declares.
            if (stream.avail_out == 0) result = Z_DATA_ERROR;
        } else {
            produced += availOut - stream.avail_out;
        }
        // Z_BUF_ERROR only means that this call made no progress. With input left the loop goes
        // on; with none left the stream is cut short and the error ends the loop.
        if (result == Z_BUF_ERROR && consumed < size) result = Z_OK;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END && produced == length;
}

} // namespace

OCCompressionFile::OCCompressionFile(bool, UINT) {}

OCCompressionFile::~OCCompressionFile() = default;

[[noreturn]] void OCCompressionFile::Throw(int cause, int err) const
{
    throw CFileException(CFileException::Cause(cause), err, m_path.string());
}

bool OCCompressionFile::Open(const std::filesystem::path& path, UINT flags, CFileException* error)
{
    // The state is reset first, so a reused object keeps nothing of its earlier file, unclosed
    // writes included.
    m_data.clear();
    m_position = 0;
    m_open = false;
    m_type = kTypeUnknown;
    m_path = path;
    m_writing = (flags & (modeWrite | modeReadWrite)) != 0;
    auto fail = [&](CFileException::Cause cause, int err) {
        if (error) *error = CFileException(cause, err, path.string());
        return false;
    };
    if (m_writing) {
        // Existing content is never loaded for updating, so writing is accepted only together with
        // modeCreate.
        if (!(flags & modeCreate)) return fail(CFileException::accessDenied, EACCES);
        m_open = true;
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(CFileException::fileNotFound, ENOENT);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail(CFileException::hardIO, EIO);
    m_open = true;
    // The size test must come first: it keeps the comparison and the reads at offsets 4 and 8
    // inside the buffer.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0 || GetLittle(&bytes[4], 4) != 0)
        return true; // opens, but is not of this form: DetermineType tells
    const ULONGLONG length = GetLittle(&bytes[8], 8);
    // The limit is checked before the length is narrowed to size_t and before anything is
    // inflated. A failure here still leaves the file open, with empty content and kTypeUnknown.
    if (length > kMaxContentBytes ||
        !InflateExactly(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes, m_data, size_t(length))) {
        m_data.clear();
        return true;
    }
    m_type = kTypeCompressed;
    return true;
}

UINT OCCompressionFile::Read(void* buffer, UINT count)
{
    if (!m_open || m_writing) Throw(CFileException::accessDenied);
    // Seek may leave the cursor past the end, and the inner min keeps the unsigned subtraction
    // from wrapping: 10 bytes with the cursor at 12 give 10 - 10 = 0 bytes to read. Near the end
    // the count returned is short.
    const size_t n = std::min<size_t>(count, m_data.size() - std::min(m_position, m_data.size()));
    if (n) std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return UINT(n);
}

void OCCompressionFile::Write(const void* buffer, UINT count)
{
    if (!m_open || !m_writing) Throw(CFileException::accessDenied);
    if (m_position + count > kMaxContentBytes) Throw(CFileException::diskFull, EFBIG);
    // Grows only when the write passes the end, so overwriting in the middle keeps the bytes
    // behind it. A gap left by an earlier Seek is filled with zeros.
    if (m_position + count > m_data.size()) m_data.resize(m_position + count);
    if (count) std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
}

ULONGLONG OCCompressionFile::Seek(LONGLONG offset, SeekPosition from)
{
    const LONGLONG base = from == begin ? 0 : from == current ? LONGLONG(m_position) : LONGLONG(m_data.size());
    const LONGLONG target = base + offset;
    // A target past the end is accepted up to the size limit; a refused one throws before the
    // cursor moves.
    if (target < 0 || ULONGLONG(target) > kMaxContentBytes) Throw(CFileException::badSeek, EINVAL);
    m_position = size_t(target);
    return m_position;
}

void OCCompressionFile::Close()
{
    if (!m_open) return;
    // Cleared before anything can throw, so a further Close returns at once. The content is
    // dropped below as well, so a Close that failed cannot be repeated.
    m_open = false;
    if (!m_writing) {
        m_data.clear();
        return;
    }
    std::string out(kMagic, 4);
    PutLittle(out, ULONGLONG(kTypeCompressed), 4);
    PutLittle(out, m_data.size(), 8);
    // Goes into compress2 as the room available and comes back as the bytes used, which is why
    // only bound bytes of packed are appended.
    uLongf bound = compressBound(uLong(m_data.size()));
    std::string packed(bound, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(packed.data()), &bound, m_data.data(), uLong(m_data.size()),
                                 Z_DEFAULT_COMPRESSION);
    m_data.clear();
    if (result != Z_OK) Throw(CFileException::genericException);
    out.append(packed.data(), bound);
    int err = 0;
    if (!OCReplaceFileAtomically(m_path, out, &err)) Throw(CFileException::genericException, err);
}
