/*
 * Gives disk files and memory buffers one virtual interface, so that a CArchive can work on either
 * through a CFile pointer. A CFile owns its stdio handle from Open to Close or destruction.
 * Without an open handle Read, Write and Seek throw, while GetPosition and GetLength answer 0.
 */
#pragma once
// CFile over the file system and CMemFile over a growable byte buffer. Failures throw
// CFileException, except Open, which answers false and fills the optional exception.
#include "platform/afx/Exceptions.h"
#include "platform/win/WinTypes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class CFile {
public:
    enum OpenFlags : UINT {
        // Zero, so it cannot be tested as a bit: Open reads it as the absence of both write flags.
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeNoTruncate = 0x0200,
        typeBinary = 0x8000,
        modeCreate = 0x1000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const std::filesystem::path& path, UINT flags); // throws on failure
    virtual ~CFile();
    // A copy would hold the same handle, and both destructors would close it.
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual bool Open(const std::filesystem::path& path, UINT flags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, SeekPosition from);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void Flush();
    virtual void Close();
    bool IsOpen() const { return m_file != nullptr; }
    std::string GetFilePath() const { return m_path.string(); }

protected:
    std::filesystem::path m_path;

private:
    [[noreturn]] void ThrowLastError(int err) const;
    std::FILE* m_file = nullptr;
};

// The base's handle stays null here, so IsOpen answers false although reads and writes work.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

    bool Open(const std::filesystem::path&, UINT, CFileException* = nullptr) override { return false; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, SeekPosition from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void Flush() override {}
    // Keeps the bytes, so Data and Detach still deliver them after a Close.
    void Close() override {}

    const std::vector<BYTE>& Data() const { return m_data; }
    std::vector<BYTE> Detach();

private:
    std::vector<BYTE> m_data;
    size_t m_position = 0;
};
