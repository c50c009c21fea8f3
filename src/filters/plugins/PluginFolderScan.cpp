/*
 * Walks a folder tree depth first and collects the plug-in files in a repeatable order. One walk
 * object holds both the result and the set of folders already entered, so the recursion shares
 * them and a folder reached by two paths adds its files once.
 */
#include "src/filters/plugins/PluginFolderScan.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

namespace {

constexpr int kMaxDepth = 32;

using FolderId = std::pair<dev_t, ino_t>;

bool IsPluginFileName(const std::filesystem::path& path)
{
    // Only the last extension counts: "blur.SO" is taken, "blur.so.1" is not.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".so";
}

class PluginFolderWalk {
public:
    std::vector<std::filesystem::path> files;

    void Enter(const std::filesystem::path& folder, int depth)
    {
        struct stat info {};
        if (depth > kMaxDepth || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
        // Recorded before the children are visited, so a link back to this folder stops here.
        if (!m_entered.insert({info.st_dev, info.st_ino}).second) return;
        std::error_code error;
        std::vector<std::filesystem::path> children;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) children.push_back(entry.path());
        // Directory order is unspecified; sorting fixes the order of the entries, on which the
        // first match in CPluginList::FindPlugin depends.
        std::sort(children.begin(), children.end());
        for (const std::filesystem::path& child : children) {
            // status() follows links: a link to a folder is entered, to a plug-in file taken.
            const std::filesystem::file_status status = std::filesystem::status(child, error);
            if (std::filesystem::is_directory(status))
                Enter(child, depth + 1);
            else if (std::filesystem::is_regular_file(status) && IsPluginFileName(child))
                files.push_back(child);
        }
    }

private:
    std::set<FolderId> m_entered;
};

} // namespace

std::vector<std::filesystem::path> FindPluginFiles(const std::filesystem::path& folder)
{
    PluginFolderWalk walk;
    walk.Enter(folder, 0);
    // A member is not moved implicitly on return, so without std::move the vector would be copied.
    return std::move(walk.files);
}
