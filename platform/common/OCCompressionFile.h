#pragma once
// OCCompressionFile: a file whose bytes are kept zlib-compressed on disk and read and written
// as a plain CFile. Opening for reading inflates the whole content into memory (refusing a
// declared length above the size limit and a stream that does not inflate to exactly that
// length; the memory grows with what the stream gives, not with what the header claims), so
// a framework archive over it can seek freely. Opening for writing collects the
// bytes in memory; Close deflates them into a temporary file beside the target and renames it
// over the target, so a failed write leaves the old file byte for byte as it was.
//
// On disk: the four bytes "OCZF", the uint32 type (0), the uint64 length of the content, then
// the zlib stream.
#include "platform/afx/File.h"

#include <filesystem>
#include <vector>

class OCCompressionFile : public CFile {
public:
    static constexpr ULONGLONG kMaxContentBytes = 1ull << 30;
    // The type of the files this class writes.
    static constexpr int kTypeCompressed = 0;
    static constexpr int kTypeUnknown = -1;

    // The flag and the block size of the original interface; the whole content is kept in
    // memory here, so they change nothing.
    OCCompressionFile(bool flag, UINT blockSize);
    ~OCCompressionFile() override; // a file being written and not closed is discarded

    // modeRead reads an existing file; modeCreate | modeWrite makes a new content for the path.
    bool Open(const std::filesystem::path& path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, SeekPosition from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void Flush() override {}
    // Writes a file being written (throws CFileException when that fails) and closes.
    void Close() override;
    bool IsOpenFile() const { return m_open; }

protected:
    // The type of the file opened for reading: kTypeCompressed for a file of this class's
    // form, kTypeUnknown for any other.
    int DetermineType() const { return m_type; }

private:
    [[noreturn]] void Throw(int cause, int err = 0) const;

    std::vector<BYTE> m_data;
    size_t m_position = 0;
    bool m_open = false;
    bool m_writing = false;
    int m_type = kTypeUnknown;
};
