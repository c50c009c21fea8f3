/*
 * Splits and edits a path by searching it from the end for the last dot and the last separator and
 * comparing the two positions, so a dot in a folder name does not count as the start of an
 * extension. Only MakeTempName and IsNonEmptyFile touch the file system.
 */
#include "src/util/FileName.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kSeparators = "\\/";

} // namespace

std::string CFileName::GetExtension() const
{
    size_t dot = rfind('.');
    if (dot == npos) return {};
    size_t sep = find_last_of(kSeparators);
    // In "a.b/c" the dot at 1 lies before the separator at 3, so it belongs to the folder.
    if (sep != npos && sep >= dot) return {};
    return substr(dot + 1);
}

std::string CFileName::GetFileName() const
{
    size_t sep = find_last_of(kSeparators);
    // A colon counts only when there is no slash of either kind: "C:a.txt" gives "a.txt".
    if (sep == npos) sep = rfind(':');
    return sep == npos ? std::string(*this) : substr(sep + 1);
}

void CFileName::SetExtension(const char* extension)
{
    if (!empty()) {
        size_t dot = rfind('.');
        size_t sep = find_last_of(kSeparators);
        if (dot != npos && (sep == npos || sep < dot)) erase(dot);
    }
    // A null or empty extension just strips the old one.
    if (extension && *extension) {
        if (*extension != '.') push_back('.');
        append(extension);
    }
}

std::string CFileName::GetTitle() const
{
    std::string name = GetFileName();
    size_t dot = name.rfind('.');
    return dot == npos ? std::string() : name.substr(0, dot);
}

void CFileName::MakeTempName(bool keep)
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string pattern = (folder / "LumXXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) return; // the name stays as it was, as the platform call leaves it
    close(fd);
    if (!keep) unlink(pattern.c_str());
    assign(pattern);
}

bool CFileName::IsNonEmptyFile() const
{
    struct stat st {};
    return !empty() && stat(c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && st.st_size != 0;
}
