/*
 * Keeps one read-only window of a file in memory: mapping drops the previous window, reads copy
 * out of the current one, and destruction releases it. A null m_base means nothing is mapped.
 */
#include "src/util/memorymap/MemMapFileView.h"

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

MemMapFileView::~MemMapFileView()
{
    Unmap();
}

void MemMapFileView::Unmap()
{
    if (m_base) munmap(m_base, size_t(m_length + m_misalignment));
    m_base = nullptr;
    m_start = m_length = m_misalignment = 0;
}

bool MemMapFileView::Map(int fd, ULONGLONG start, ULONGLONG length)
{
    Unmap();
    if (length == 0) return false;
    ULONGLONG granularity = ULONGLONG(sysconf(_SC_PAGESIZE));
    // mmap takes only page-aligned offsets: with 4096-byte pages, start 5000 maps from 4096 with
    // misalignment 904.
    ULONGLONG misalignment = start % granularity;
    void* base = mmap(nullptr, size_t(length + misalignment), PROT_READ, MAP_SHARED, fd,
                      off_t(start - misalignment));
    if (base == MAP_FAILED) return false;
    m_base = static_cast<BYTE*>(base);
    m_start = start;
    m_length = length;
    m_misalignment = misalignment;
    return true;
}

bool MemMapFileView::Read(void* destination, size_t count, ULONGLONG offset) const
{
    // Subtracting after the offset check cannot wrap, whereas offset + count could.
    if (!destination || !m_base || offset > m_length || m_length - offset < count) return false;
    std::memcpy(destination, m_base + m_misalignment + offset, count);
    return true;
}
