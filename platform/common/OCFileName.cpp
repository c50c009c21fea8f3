/*
 * Edits the parts of a path as text and asks the system about the file it names, reporting
 * failures through return values. Exists decides for GetDiskFreeBytes and IsWriteable whether the
 * file itself or its folder is asked. A bare name has an empty folder, which the system calls
 * would not accept, so "." stands in for it.
 */
#include "platform/common/OCFileName.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

std::string OCFileName::GetExtension() const
{
    std::string extension = m_path.extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

void OCFileName::SetName(std::string_view name)
{
    // The old extension stays: "a.txt" with the name "b" becomes "b.txt", and with "b.c" it
    // becomes "b.c.txt".
    m_path.replace_filename(std::string(name) + m_path.extension().string());
}

void OCFileName::SetExtension(std::string_view extension)
{
    // "txt" and ".txt" mean the same; an empty extension removes the present one.
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    m_path.replace_extension(extension.empty() ? std::string() : "." + std::string(extension));
}

bool OCFileName::Exists() const
{
    std::error_code ec;
    return !m_path.empty() && std::filesystem::exists(m_path, ec);
}

bool OCFileName::DeleteFileW(int* error) const
{
    int err = 0;
    if (unlink(m_path.c_str()) != 0 && errno != ENOENT) err = errno;
    if (error) *error = err;
    return err == 0;
}

ULONGLONG OCFileName::GetDiskFreeBytes() const
{
    std::filesystem::path where = Exists() ? m_path : GetFolder();
    if (where.empty()) where = ".";
    struct statvfs info {};
    if (statvfs(where.c_str(), &info) != 0) return 0;
    // f_bavail counts units of f_frsize bytes: 1000 units of 4096 are 4,096,000 bytes. Both are
    // widened first so the product is formed in 64 bits.
    return ULONGLONG(info.f_bavail) * ULONGLONG(info.f_frsize);
}

OCFileName OCFileName::GetNewTempFileName(const std::filesystem::path& beside, std::string_view prefix,
                                          std::string_view extension)
{
    std::error_code ec;
    std::filesystem::path folder = beside.empty() ? std::filesystem::temp_directory_path(ec) : beside.parent_path();
    if (ec) folder = "/tmp";
    if (folder.empty()) folder = ".";
    std::string suffix;
    if (!extension.empty()) suffix = (extension.front() == '.' ? "" : ".") + std::string(extension);
    // mkostemps wants the six X's directly before the suffix and overwrites them in place, so
    // pattern holds the real name afterwards. Prefix "a" and extension "txt" give "aXXXXXX.txt"
    // with a suffix length of 4.
    std::string pattern = (folder / (std::string(prefix.empty() ? "Lum" : prefix) + "XXXXXX" + suffix)).string();
    int fd = mkostemps(pattern.data(), int(suffix.size()), O_CLOEXEC);
    if (fd < 0) return {};
    // Only the descriptor goes; the file stays and belongs to the caller, who must delete it.
    close(fd);
    return OCFileName(std::filesystem::path(pattern));
}

bool OCFileName::IsSameFileAs(const OCFileName& other) const
{
    std::error_code ec;
    return std::filesystem::equivalent(m_path, other.m_path, ec) && !ec;
}

bool OCFileName::IsWriteable() const
{
    if (m_path.empty()) return false;
    if (Exists()) return access(m_path.c_str(), W_OK) == 0;
    std::filesystem::path folder = GetFolder();
    // Creating a file takes both write and search permission on the folder.
    return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}
