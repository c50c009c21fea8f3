#pragma once
// OCFileName: a path with its folder, name and extension parts and the file operations the
// program asks of a name. Temporary files are made with mkstemp (mode 0600) and exist when
// their name is returned, so no other process can take the name in between.
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <string>
#include <string_view>

class OCFileName {
public:
    OCFileName() = default;
    OCFileName(std::filesystem::path path) : m_path(std::move(path)) {}
    OCFileName(const char* path) : m_path(path) {}
    OCFileName(const std::string& path) : m_path(path) {}

    const std::filesystem::path& GetPath() const { return m_path; }
    std::string GetFullName() const { return m_path.string(); }
    bool IsEmpty() const { return m_path.empty(); }

    // Parts: the folder, the name without its extension, and the extension without its dot.
    std::filesystem::path GetFolder() const { return m_path.parent_path(); }
    std::string GetName() const { return m_path.stem().string(); }
    std::string GetExtension() const;
    void SetFolder(const std::filesystem::path& folder) { m_path = folder / m_path.filename(); }
    void SetName(std::string_view name);
    void SetExtension(std::string_view extension);

    bool Exists() const;
    // Deletes the file; a missing file is no error. errno in *error.
    bool DeleteFileW(int* error = nullptr) const;
    // Free bytes for an unprivileged user on the volume that holds the name (its folder when
    // the file does not exist yet); 0 when unknown.
    ULONGLONG GetDiskFreeBytes() const;
    // A new empty temporary file in the folder of `beside` (the system's temporary folder when
    // it is empty), its name starting with prefix and ending with the extension; an empty name
    // when none could be made.
    static OCFileName GetNewTempFileName(const std::filesystem::path& beside = {}, std::string_view prefix = {},
                                         std::string_view extension = {});
    // A new empty temporary file with that extension in the system's temporary folder.
    static OCFileName GetUnique(std::string_view extension) { return GetNewTempFileName({}, {}, extension); }
    // Both names lead to the same existing file.
    bool IsSameFileAs(const OCFileName& other) const;
    // The file may be written: an existing file that is writable, or a new one whose folder is.
    bool IsWriteable() const;

private:
    std::filesystem::path m_path;
};
