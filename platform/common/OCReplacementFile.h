#pragma once
// OCReplacementFile: the new content of a file is written to a temporary file made with
// mkstemp (mode 0600) in the target's own folder, then Commit flushes it to disk, gives it the
// target's permissions and renames it over the target. Readers see the old file or the new
// one, never a torn one, and a failure at any step leaves the target as it was. The
// temporary file is removed unless it was committed; a commit also removes the temporary
// files that replacements of the same target left when their process was killed, recognised
// by a name no other program uses and by content that starts as the committed file's. Through a
// symbolic link (also one whose destination does not exist yet) the destination is written
// and the link kept.
#include <filesystem>
#include <string_view>

class OCReplacementFile {
public:
    explicit OCReplacementFile(const std::filesystem::path& target);
    ~OCReplacementFile();
    OCReplacementFile(const OCReplacementFile&) = delete;
    OCReplacementFile& operator=(const OCReplacementFile&) = delete;

    // False when the temporary file could not be made; Error() tells why.
    bool IsOpen() const { return m_fd >= 0; }
    const std::filesystem::path& GetTempPath() const { return m_tempPath; }
    // The file the content replaces (the end of a chain of symbolic links, so they are kept).
    const std::filesystem::path& GetTargetPath() const { return m_target; }

    // Appends bytes to the temporary file through its descriptor.
    bool Write(std::string_view bytes);
    // Replaces the target with the temporary file (which may also have been written by path).
    bool Commit();
    // The errno of the first failure, 0 when none.
    int Error() const { return m_error; }

private:
    bool Fail(int err);

    std::filesystem::path m_target;
    std::filesystem::path m_tempPath;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
};

// Writes bytes to target through an OCReplacementFile; errno in *error on failure.
bool OCReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, int* error = nullptr);
