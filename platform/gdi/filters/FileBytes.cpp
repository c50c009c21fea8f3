/*
 * Reads and writes whole image files through memory and notes a reason when that fails: the
 * system's error text, or a codec text when there was nothing encoded to write. An empty file
 * reads successfully as no bytes, and it is left to the caller to treat that as an error.
 */
#include "platform/gdi/filters/FileBytes.h"

#include "platform/common/OCReplacementFile.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecStrings.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/LargePages.h"

#include <cerrno>
#include <fstream>
#include <new>
#include <system_error>

namespace OndixGDI {

namespace {
bool Fail(std::error_code error)
{
    OndixIMG::ImportLib::NoteFailure(error.message());
    return false;
}
} // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes)
{
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) return Fail(error);
    if (size > kMaxImageFileBytes) return Fail(std::make_error_code(std::errc::file_too_large));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(std::error_code(errno, std::generic_category()));
    try {
        bytes.reserve(std::size_t(size));
        // The advice goes between reserve and resize because resize is the first to write to newly
        // reserved memory.
        Kernel::AdviseLargePages(bytes.data(), bytes.capacity());
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return Fail(std::make_error_code(std::errc::not_enough_memory));
    }
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    // A file that shrank after its size was taken gives fewer bytes and fails. The vector then
    // still has the full size, so its content must not be used after false.
    if (std::uint64_t(in.gcount()) == size) return true;
    return Fail(std::make_error_code(std::errc::io_error));
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    int error = 0;
    if (OCReplaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error))
        return true;
    return Fail(std::error_code(error, std::generic_category()));
}

bool WriteEncodedFile(const std::filesystem::path& path, bool encoded, const std::vector<BYTE>& bytes)
{
    if (encoded) return WriteFileBytes(path, bytes);
    OndixIMG::ImportLib::NoteFailure(OCResString(OndixIMG::ImportLib::IDS_FAILURE_NOT_ENCODED, CodecStrings::Module()).str());
    return false;
}

} // namespace OndixGDI
