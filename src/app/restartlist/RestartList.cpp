/*
 * Saves and loads the list of documents to reopen as numbered registry values, and makes and
 * recognises the private copy files they refer to. Read and Write share the value names built by
 * ValueName; NewCopyFile and IsOwnCopy share kCopyPattern, so a change to either scheme affects
 * both sides.
 */
#include "src/app/restartlist/RestartList.h"

#include "platform/common/OCRegistry.h"

#include <cstdio>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// "file00o", "file00n", "file00t": the path, the copy and the title of entry index.
std::string ValueName(std::size_t index, char kind)
{
    char name[32];
    // Two digits are the minimum, not a limit: index 7 gives file07o, index 100 gives file100o.
    std::snprintf(name, sizeof name, "file%02zu%c", index, kind);
    return name;
}

std::optional<std::string> Value(const OCRegistry& registry, std::size_t index, char kind)
{
    std::string value;
    if (!registry.Get(RestartList::kSection, ValueName(index, kind), value)) return std::nullopt;
    return value;
}

constexpr const char* kCopyPattern = "document-XXXXXX.vxd";

} // namespace

namespace RestartList {

std::vector<Entry> Read(const OCRegistry& registry)
{
    std::vector<Entry> entries;
    // The number of entries read so far is also the next index, so a gap in the numbering ends the
    // list.
    while (std::optional<std::string> path = Value(registry, entries.size(), 'o')) {
        const std::size_t index = entries.size();
        entries.push_back({*path, Value(registry, index, 'n'), Value(registry, index, 't')});
    }
    return entries;
}

void Write(OCRegistry& registry, const std::vector<Entry>& entries)
{
    // Read goes on to the first missing path. If two entries replaced three without this, the old
    // file02o would come back as a third.
    registry.DeleteKey(kSection);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        registry.Set(kSection, ValueName(i, 'o'), entries[i].path);
        if (entries[i].copy) registry.Set(kSection, ValueName(i, 'n'), *entries[i].copy);
        if (entries[i].title) registry.Set(kSection, ValueName(i, 't'), *entries[i].title);
    }
}

std::filesystem::path NewCopyFile(const std::filesystem::path& folder)
{
    std::string pattern = (folder / kCopyPattern).string();
    // The 4 is the length of ".vxd", which mkstemps leaves alone while it replaces the six X in
    // place; it must follow any change of the suffix.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return {};
    close(fd);
    return pattern;
}

bool IsOwnCopy(const std::filesystem::path& copy, const std::filesystem::path& copyFolder)
{
    std::error_code ec;
    // Resolving first means a link in the folder that leads elsewhere is judged by its target's
    // folder.
    const std::filesystem::path resolved = std::filesystem::canonical(copy, ec);
    if (ec) return false;
    const std::filesystem::path folder = std::filesystem::canonical(copyFolder, ec);
    if (ec || resolved.parent_path() != folder) return false;
    const std::string name = resolved.filename().string();
    if (name.size() != std::string_view(kCopyPattern).size() || !name.starts_with("document-") || !name.ends_with(".vxd"))
        return false;
    struct stat info {};
    return lstat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

} // namespace RestartList
