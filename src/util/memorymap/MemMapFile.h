#pragma once
// MemMapFile: a framework file for the command layer's undo paging: the file is written once
// from start to end, then read once from start to end. Reads go through a sliding
// memory-mapped view that reaches 5 MB past the bytes asked for. Writes collect in a 1 MB
// buffer that goes to the file in one system call when full, on Flush and on Close; a write
// of the buffer's size or more goes to the file directly. A record of a few hundred
// kilobytes (a stroke's undo data) thus costs one write, with no space reserved ahead, no
// mapping to fault in and unmap and no cut at the end. Sizes and positions are 64-bit. A
// failure to write, to map or to copy fails the operation with a CFileException (a buffered
// write's failure shows at the Flush or the Write that sends it); the position does not move
// then.
#include "platform/afx/File.h"
#include "src/util/memorymap/MemMapFileView.h"

#include <memory>
#include <vector>

class MemMapFile : public CFile {
public:
    static constexpr ULONGLONG kReadAhead = 0x500000;
    static constexpr size_t kWriteBuffer = 0x100000;

    MemMapFile() = default;
    ~MemMapFile() override;

    // With modeCreate the file is created (or emptied) for writing; otherwise an existing file
    // is opened for reading.
    bool Open(const std::filesystem::path& path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    // Only moves from the current position (the file is sequential); answers the position.
    ULONGLONG Seek(LONGLONG offset, SeekPosition from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    // The bytes of data: the file's size when opened for reading, the bytes written otherwise.
    ULONGLONG GetLength() const override { return m_dataLength; }
    // Sends the buffered bytes to the file.
    void Flush() override;
    // Flushes (a failure is only logged here: call Flush first to see it), then closes.
    void Close() override;

    bool IsMapped() const { return m_fd >= 0; }

private:
    [[noreturn]] void Fail(CFileException::Cause cause, int err) const;
    void WriteAt(const void* buffer, size_t count, ULONGLONG offset);
    void EnsureView(ULONGLONG first, ULONGLONG last);

    int m_fd = -1;
    bool m_writing = false;
    ULONGLONG m_fileSize = 0;
    ULONGLONG m_position = 0;
    ULONGLONG m_dataLength = 0;
    std::vector<BYTE> m_pending; // written bytes not yet in the file, from m_pendingStart
    ULONGLONG m_pendingStart = 0;
    std::unique_ptr<MemMapFileView> m_view;
};
