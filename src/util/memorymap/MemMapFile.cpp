#include "src/util/memorymap/MemMapFile.h"

#include "platform/win/Debug.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reserves the file's blocks so that writing through the mapping cannot run out of space;
// file systems without reservation just take the new size.
int ReserveSize(int fd, ULONGLONG size)
{
    int err = posix_fallocate(fd, 0, off_t(size));
    if (err == EOPNOTSUPP || err == EINVAL) err = ftruncate(fd, off_t(size)) == 0 ? 0 : errno;
    return err;
}

} // namespace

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
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        err = m_fd < 0 ? errno : ReserveSize(m_fd, kGrowthStep);
        if (!err) m_mappedSize = kGrowthStep;
    } else {
        m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (m_fd < 0 || fstat(m_fd, &st) != 0)
            err = errno;
        else
            m_mappedSize = m_dataLength = ULONGLONG(st.st_size);
    }
    if (err) {
        if (error) *error = CFileException(CFileException::CauseFromErrno(err), err, path.string());
        Close();
        return false;
    }
    return true;
}

void MemMapFile::EnsureFileSize(ULONGLONG last)
{
    if (m_mappedSize > last) return;
    ULONGLONG size = (last / kGrowthStep + 1) * kGrowthStep;
    m_view.reset();
    if (int err = ReserveSize(m_fd, size)) Fail(CFileException::CauseFromErrno(err), err);
    m_mappedSize = size;
}

void MemMapFile::EnsureView(ULONGLONG first, ULONGLONG last)
{
    if (m_view && m_view->Contains(first, last)) return;
    m_view.reset();
    auto view = std::make_unique<MemMapFileView>();
    ULONGLONG end = std::min(last + kReadAhead, m_mappedSize - 1);
    if (!view->Map(m_fd, m_writing, first, end - first + 1)) Fail(CFileException::hardIO, errno);
    m_view = std::move(view);
}

void MemMapFile::Write(const void* buffer, UINT count)
{
    if (count == 0) return;
    if (m_fd < 0) Fail(CFileException::invalidFile, 0);
    if (!m_writing) Fail(CFileException::accessDenied, EBADF);
    ULONGLONG first = m_position, last = m_position + count - 1;
    EnsureFileSize(last);
    if (count >= kDirectBytes) {
        // Written past the mapping: pages first touched through a view are zero-filled by the
        // system before the copy, which costs as much as the copy itself.
        const auto* bytes = static_cast<const BYTE*>(buffer);
        for (size_t done = 0; done < count;) {
            const ssize_t wrote = pwrite(m_fd, bytes + done, count - done, off_t(first + done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) Fail(CFileException::hardIO, wrote < 0 ? errno : EIO);
            done += size_t(wrote);
        }
    } else {
        EnsureView(first, last);
        if (!m_view->Write(buffer, count, first - m_view->GetStart())) Fail(CFileException::hardIO, EFAULT);
    }
    m_position += count;
    m_dataLength = std::max(m_dataLength, m_position);
}

UINT MemMapFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0) Fail(CFileException::invalidFile, 0);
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
        if (offset < 0 && ULONGLONG(-(offset + 1)) >= m_position) Fail(CFileException::badSeek, EINVAL);
        m_position += ULONGLONG(offset);
    }
    return m_position;
}

void MemMapFile::Close()
{
    m_view.reset();
    if (m_fd >= 0) {
        if (m_writing && ftruncate(m_fd, off_t(m_dataLength)) != 0)
            OutputDebugString("MemMapFile: cannot cut " + m_path.string() + " to the bytes written\n");
        close(m_fd);
    }
    m_fd = -1;
    m_writing = false;
    m_mappedSize = m_position = m_dataLength = 0;
    m_path.clear();
}
