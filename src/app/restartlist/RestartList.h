#pragma once
// The restart list: the section "Restart data" of the user registry, one entry a document,
// numbered from 0 as the values "file00o" (its path), "file00n" (its private copy) and
// "file00t" (its title). The list ends at the first number without a path; an entry may lack
// its copy or title (the file is the user's to edit). The copies lie in a private folder,
// named "document-XXXXXX.vxd"; only such files there are ever removed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class OCRegistry;

namespace RestartList {

inline constexpr const char* kSection = "Restart data";

struct Entry {
    std::string path;                  // empty for a never-saved document
    std::optional<std::string> copy;   // empty for a document reopened from its path
    std::optional<std::string> title;

    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Read(const OCRegistry& registry);
// Replaces the section by the entries (those without a copy or title are written without it).
void Write(OCRegistry& registry, const std::vector<Entry>& entries);

// A new, empty copy file in the folder, readable by the user alone; empty on failure.
std::filesystem::path NewCopyFile(const std::filesystem::path& folder);
// True for a copy this program made: a regular file named as NewCopyFile names them, owned by
// the user, lying (links resolved) directly in the copy folder.
bool IsOwnCopy(const std::filesystem::path& copy, const std::filesystem::path& copyFolder);

} // namespace RestartList
