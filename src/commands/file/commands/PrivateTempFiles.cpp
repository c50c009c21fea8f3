/*
 * Makes temporary files inside one private folder, which the first Create makes and Remove deletes
 * with its contents. An empty m_folder means there is no folder yet, so the object can be used
 * again after Remove.
 */
#include "src/commands/file/commands/PrivateTempFiles.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>
#include <vector>

std::filesystem::path CPrivateTempFiles::Create(const std::string& extension)
{
    std::error_code error;
    if (m_folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path(error) / "lumvex-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // The lookup error is checked before mkdtemp, as the pattern has no valid folder in front
        // of it then.
        if (error || !mkdtemp(name.data())) return {};
        m_folder = name.data();
    }
    const std::string suffix = "." + extension;
    std::string pattern = (m_folder / ("file-XXXXXX" + suffix)).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps must know how many characters follow the XXXXXX: for "jpg" the suffix is ".jpg", so
    // 4.
    const int fd = mkstemps(name.data(), int(suffix.size()));
    if (fd < 0) return {};
    ::close(fd);
    return name.data();
}

void CPrivateTempFiles::Remove()
{
    if (m_folder.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    m_folder.clear();
}

CPrivateTempFiles& GetBrowserPreviewFiles()
{
    static CPrivateTempFiles files;
    return files;
}
