#pragma once
// OCCompressionArchive: a zip file of named entries (property forks, previews, embedded
// pictures). An archive is either created for writing, when its entries reach the disk at
// CloseArchive, or opened for reading. Errors are HRESULT-style codes kept with a context
// text ("CompArchive::SaveToArchive") until the caller reports them once with ReportError.
// Everything read from an archive is checked: a damaged or truncated file gives an error,
// and no entry larger than kMaxEntryBytes is read into memory.
#include "platform/win/HResult.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

class OCCompressionArchive {
public:
    static constexpr unsigned long long kMaxEntryBytes = 1ull << 30;

    OCCompressionArchive() = default;
    ~OCCompressionArchive(); // an archive still open is discarded
    OCCompressionArchive(const OCCompressionArchive&) = delete;
    OCCompressionArchive& operator=(const OCCompressionArchive&) = delete;

    // A new archive at the path; truncate drops what an existing archive there holds, else
    // entries are added to it. compress is the default for AddFile (deflate, else stored).
    bool CreateArchive(const std::filesystem::path& path, bool truncate = true, bool compress = true);
    bool OpenArchive(const std::filesystem::path& path);
    // Whether the file starts as a zip archive does; a quiet probe before OpenArchive, which
    // reports a file of another kind as an error.
    static bool IsArchiveFile(const std::filesystem::path& path);
    // Writes the entries of an archive being created (unless discard is set) and closes it.
    bool CloseArchive(bool discard = false);
    bool IsOpen() const { return m_zip != nullptr; }

    // Adds an entry, replacing one of the same name when replace is set.
    bool AddFile(std::string_view name, std::span<const BYTE> bytes, bool replace = true);
    bool AddFile(std::string_view name, std::string_view text, bool replace = true);
    // Adds an entry whose bytes are compressed already (a PNG, JPEG or GIF picture): it is
    // stored as it is, since deflating it again would only cost time on both save and open.
    bool AddStoredFile(std::string_view name, std::span<const BYTE> bytes, bool replace = true);
    // Adds an entry holding a file's bytes, read now (the file may be removed afterwards).
    bool AddFileFromPath(std::string_view name, const std::filesystem::path& file, bool replace = true);
    // The bytes of an entry; false (with the archive's error set unless the entry is absent)
    // when it cannot be read.
    bool Extract(std::string_view name, std::vector<BYTE>& bytes, unsigned long long maxBytes = kMaxEntryBytes);
    bool HasFile(std::string_view name) const;
    // The bytes an entry takes in the file (compressed); 0 when it is absent or unknown.
    unsigned long long GetStoredSize(std::string_view name) const;
    std::vector<std::string> GetFileNames() const;

    const std::filesystem::path& GetFilePath() const { return m_path; }

    HRESULT GetError() const { return m_error; }
    bool HasError() const { return FAILED(m_error); }
    const std::string& GetErrorContext() const { return m_context; }
    void SetError(HRESULT error, std::string_view context);
    void ClearError();
    // Shows the message with the error's description to the user (OCShowMessage).
    void ReportError(std::string_view message) const;
    // The error's description in the user's words.
    std::string GetErrorText() const;

private:
    bool Open(const std::filesystem::path& path, int flags, bool writing, const char* context);
    bool Add(std::string_view name, std::span<const BYTE> bytes, bool replace, bool deflate);
    bool Fail(HRESULT error, std::string description);
    bool FailFromZip(std::string_view action);

    zip* m_zip = nullptr;
    bool m_writing = false;
    bool m_compress = true;
    std::filesystem::path m_path;
    HRESULT m_error = S_OK;
    std::string m_context;
    std::string m_description;
};
