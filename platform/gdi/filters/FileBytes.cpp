#include "platform/gdi/filters/FileBytes.h"

#include "platform/kernel/LargePages.h"

#include <fstream>
#include <new>

namespace OndixGDI {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes)
{
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxImageFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try {
        bytes.reserve(std::size_t(size));
        Kernel::AdviseLargePages(bytes.data(), bytes.capacity());
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    return std::uint64_t(in.gcount()) == size;
}

} // namespace OndixGDI
