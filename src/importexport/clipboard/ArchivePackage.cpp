/*
 * Wraps an object's archive bytes in a 28-byte header and unwraps them again; the caller passes a
 * callback that does the storing or loading. Encoding stores the body into memory first, because
 * the header must state its size. Decoding checks the whole header before it copies the body, and
 * both directions turn a std::exception from the callback into a plain failure result.
 */
#include "src/importexport/clipboard/ArchivePackage.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <cstring>
#include <exception>

namespace {
constexpr std::uint32_t kPackageVersion = 1;
// Magic, version, process token, size of the archive that follows.
constexpr qsizetype kPackageHeaderSize = 4 + 4 + 16 + 4;

void AppendPackageU32(QByteArray& bytes, std::uint32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); }

std::uint32_t ReadPackageU32(const QByteArray& bytes, qsizetype offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}
} // namespace

QByteArray EncodeArchivePackage(std::uint32_t magic, const GUID& process, const std::function<void(CArchive&)>& store)
{
    CMemFile file;
    try {
        CArchive archive(&file, CArchive::store);
        store(archive);
        // Closing inside the try means that a failure while the last bytes are written out also
        // gives an empty result.
        archive.Close();
    } catch (const std::exception&) {
        return {};
    }
    const std::vector<BYTE>& body = file.Data();
    QByteArray bytes;
    AppendPackageU32(bytes, magic);
    AppendPackageU32(bytes, kPackageVersion);
    const auto token = process.ToBytes();
    bytes.append(reinterpret_cast<const char*>(token.data()), qsizetype(token.size()));
    AppendPackageU32(bytes, std::uint32_t(body.size()));
    bytes.append(reinterpret_cast<const char*>(body.data()), qsizetype(body.size()));
    return bytes;
}

bool DecodeArchivePackage(const QByteArray& bytes, std::uint32_t magic, std::uint32_t maxBytes, GUID& process,
                          const std::function<void(CArchive&)>& load)
{
    if (bytes.size() < kPackageHeaderSize || ReadPackageU32(bytes, 0) != magic ||
        ReadPackageU32(bytes, 4) != kPackageVersion)
        return false;
    const std::uint32_t size = ReadPackageU32(bytes, 24);
    // The first check ensured 28 bytes, so the subtraction cannot go negative. A package of 128
    // bytes must state a size of exactly 100.
    if (size > maxBytes || bytes.size() - kPackageHeaderSize != qsizetype(size)) return false;
    // The token is set before load runs, so process may have changed even when the result is
    // false.
    process = GUID::FromBytes(reinterpret_cast<const BYTE*>(bytes.constData() + 8));
    const auto* body = reinterpret_cast<const BYTE*>(bytes.constData() + kPackageHeaderSize);
    CMemFile file(std::vector<BYTE>(body, body + size));
    try {
        CArchive archive(&file, CArchive::load);
        load(archive);
    } catch (const std::exception&) { // the archive's own exceptions, and any a reader throws
        return false;
    }
    return file.GetPosition() == file.GetLength();
}
