#pragma once
// One read-only mapped window of a MemMapFile: bytes [start, start + length) of the file,
// mapped from the page boundary at or below start.
#include "platform/win/WinTypes.h"

#include <cstddef>

class MemMapFileView {
public:
    MemMapFileView() = default;
    ~MemMapFileView();
    MemMapFileView(const MemMapFileView&) = delete;
    MemMapFileView& operator=(const MemMapFileView&) = delete;

    // Maps length bytes of the open file from start; false (and no mapping) on failure.
    bool Map(int fd, ULONGLONG start, ULONGLONG length);
    bool Contains(ULONGLONG first, ULONGLONG last) const
    {
        return m_base && first >= m_start && last < m_start + m_length;
    }
    ULONGLONG GetStart() const { return m_start; }

    // Copies from the view at offset (relative to start) into a buffer; false when the buffer
    // is null or the view is too short.
    bool Read(void* destination, size_t count, ULONGLONG offset) const;

private:
    void Unmap();

    ULONGLONG m_start = 0;
    ULONGLONG m_length = 0;
    ULONGLONG m_misalignment = 0;
    BYTE* m_base = nullptr;
};
