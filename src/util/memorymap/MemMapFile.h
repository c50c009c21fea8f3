#pragma once
// MemMapFile: a framework file whose reads and writes go through a sliding memory-mapped view.
// The command layer pages undo data out to a temporary file and back through it: the file is
// written once from start to end, then read once from start to end. While written, the file
// grows in steps of 10 MB, with its space reserved on disk, and each new view reaches 5 MB
// past the bytes asked for, so a stream of archive buffers needs few system calls; closing
// cuts it to the bytes written. A write of a page or more (a bitmap's row) goes to the file
// directly instead. Sizes and positions are 64-bit. A failure to grow, to map or
// to copy fails the operation with a CFileException; the position does not move then.
#include "platform/afx/File.h"
#include "src/util/memorymap/MemMapFileView.h"

#include <memory>

class MemMapFile : public CFile {
public:
    static constexpr ULONGLONG kGrowthStep = 0xA00000;
    static constexpr ULONGLONG kReadAhead = 0x500000;
    static constexpr UINT kDirectBytes = 4096;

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
    void Flush() override {}
    void Close() override;

    bool IsMapped() const { return m_fd >= 0; }
    // The file's size on disk while open.
    ULONGLONG GetMappedSize() const { return m_mappedSize; }

private:
    [[noreturn]] void Fail(CFileException::Cause cause, int err) const;
    void EnsureFileSize(ULONGLONG last);
    void EnsureView(ULONGLONG first, ULONGLONG last);

    int m_fd = -1;
    bool m_writing = false;
    ULONGLONG m_mappedSize = 0;
    ULONGLONG m_position = 0;
    ULONGLONG m_dataLength = 0;
    std::unique_ptr<MemMapFileView> m_view;
};
