/*
 * Handles a file either for writing or for reading, as chosen in Open. Write gathers bytes in
 * m_pending, and Flush sends them through WriteAt to the offset where they began; Read copies from
 * a mapped view that EnsureView replaces when the wanted bytes lie outside it. Both advance
 * m_position only after their work has succeeded, and Close resets all state so that the object
 * can be opened again.
 */
#include "src/util/memorymap/MemMapFile.h"

#include "platform/win/Debug.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

MemMapFile::~MemMapFile()
{
    Close();
}

void MemMapFile::Fail(CFileException::Cause cause, int err) const
{
    AfxThrowFileException(cause, err, m_path.string());
}

bool MemMapFile::Open(const std::filesystem::path& path, UINT flags, CFileException* error)
{
    Close();
    m_path = path;
    m_writing = (flags & modeCreate) != 0;
    int err = 0;
    if (m_writing) {
        m_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (m_fd < 0) err = errno;
    } else {
        m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (m_fd < 0 || fstat(m_fd, &st) != 0)
            err = errno;
        else
            m_fileSize = m_dataLength = ULONGLONG(st.st_size);
    }
    if (err) {
        // The error is built from the saved code before Close runs, as closing may change errno.
        // Close also releases a descriptor that opened but failed in fstat.
        if (error) *error = CFileException(CFileException::CauseFromErrno(err), err, path.string());
        Close();
        return false;
    }
    return true;
}

void MemMapFile::WriteAt(const void* buffer, size_t count, ULONGLONG offset)
{
    const auto* bytes = static_cast<const BYTE*>(buffer);
    for (size_t done = 0; done < count;) {
        // A call may write fewer bytes than asked, so the loop goes on from the first unwritten
        // one. The explicit offset lets a repeated Flush after a failure write the same bytes to
        // the same place.
        const ssize_t wrote = pwrite(m_fd, bytes + done, count - done, off_t(offset + done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) Fail(CFileException::CauseFromErrno(wrote < 0 ? errno : EIO), wrote < 0 ? errno : EIO);
        done += size_t(wrote);
    }
}

void MemMapFile::EnsureView(ULONGLONG first, ULONGLONG last)
{
    if (m_view && m_view->Contains(first, last)) return;
    m_view.reset();
    auto view = std::make_unique<MemMapFileView>();
    // Both ends are inclusive. Bytes 0 to 99 of a large file map up to 99 + 5242880, and a short
    // file stops at its last byte. Read has already returned for an empty file, so the subtraction
    // cannot wrap.
    ULONGLONG end = std::min(last + kReadAhead, m_fileSize - 1);
    if (!view->Map(m_fd, first, end - first + 1)) Fail(CFileException::hardIO, errno);
    m_view = std::move(view);
}

void MemMapFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    if (m_fd < 0) Fail(CFileException::invalidFile, 0);
    if (!m_writing) Fail(CFileException::accessDenied, EBADF);
    // Older bytes go out first: with 900000 pending, 200000 more would exceed 1048576, so the
    // buffer is sent and starts again at the current position. Any pending bytes are also sent
    // before a direct write.
    if (m_pending.size() + count > kWriteBuffer) Flush();
    if (count >= kWriteBuffer) {
        WriteAt(buffer, count, m_position);
    } else {
        if (m_pending.empty()) {
            m_pending.reserve(kWriteBuffer);
            m_pendingStart = m_position;
        }
        const auto* bytes = static_cast<const BYTE*>(buffer);
        m_pending.insert(m_pending.end(), bytes, bytes + count);
    }
    m_position += count;
    m_dataLength = std::max(m_dataLength, m_position);
}

void MemMapFile::Flush()
{
    if (m_pending.empty()) return;
    WriteAt(m_pending.data(), m_pending.size(), m_pendingStart);
    m_pending.clear();
}

UINT MemMapFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0) Fail(CFileException::invalidFile, 0);
    if (m_writing) Fail(CFileException::accessDenied, EBADF);
    if (count == 0 || m_position >= m_dataLength) return 0;
    count = UINT(std::min<ULONGLONG>(count, m_dataLength - m_position));
    EnsureView(m_position, m_position + count - 1);
    if (!m_view->Read(buffer, count, m_position - m_view->GetStart())) Fail(CFileException::hardIO, EFAULT);
    m_position += count;
    return count;
}

ULONGLONG MemMapFile::Seek(LONGLONG offset, SeekPosition from)
{
    if (from == current) {
        // Adding 1 before negating avoids overflow for the smallest offset. An offset of -5
        // compares 4 with the position: it fails at position 4 and reaches 0 from position 5.
        if (offset < 0 && ULONGLONG(-(offset + 1)) >= m_position) Fail(CFileException::badSeek, EINVAL);
        // Buffered bytes belong where they were written, before the position moves.
        Flush();
        m_position += ULONGLONG(offset);
    }
    return m_position;
}

void MemMapFile::Close()
{
    m_view.reset();
    if (m_fd >= 0) {
        // The destructor calls Close, so a file exception must not leave it; the descriptor is
        // closed either way.
        try {
            Flush();
        } catch (const CFileException&) {
            OutputDebugString("MemMapFile: cannot write the last bytes of " + m_path.string() + "\n");
        }
        close(m_fd);
    }
    m_fd = -1;
    m_writing = false;
    m_fileSize = m_position = m_dataLength = 0;
    m_pending.clear();
    m_pendingStart = 0;
    m_path.clear();
}
