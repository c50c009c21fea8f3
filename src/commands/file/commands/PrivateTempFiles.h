#pragma once
// Temporary files of the file commands (the browser preview, the copy sent by e-mail): made in
// a private folder of the temporary folder (0700), each created exclusively under a name of
// its own (0600), never by a guessed name, and removed with their folder.
#include <filesystem>
#include <string>

class CPrivateTempFiles {
public:
    CPrivateTempFiles() = default;
    ~CPrivateTempFiles() { Remove(); }
    CPrivateTempFiles(const CPrivateTempFiles&) = delete;
    CPrivateTempFiles& operator=(const CPrivateTempFiles&) = delete;

    // A new, empty file with the extension (without dot) in the private folder, made first
    // when needed; empty when it could not be made.
    std::filesystem::path Create(const std::string& extension);
    // Removes the folder with every file in it.
    void Remove();
    const std::filesystem::path& GetFolder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

// The files of the last browser preview, removed when the next one starts and at exit.
CPrivateTempFiles& GetBrowserPreviewFiles();
