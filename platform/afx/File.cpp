/*
 * Implements file access over C stdio, and the same interface over a byte vector. Open picks the
 * fopen mode and leaves a handle that the other CFile methods work on, turning errno into a
 * CFileException that names m_path. The CMemFile methods share one position, which may lie past
 * the end: a read there returns 0 bytes, and a write fills the gap with zeros.
 */
#include "platform/afx/File.h"

#include <cerrno>
#include <cstring>

CFile::CFile(const std::filesystem::path& path, UINT flags)
{
    CFileException error;
    if (!Open(path, flags, &error)) throw error;
}

// A failing fclose goes unreported here, as a destructor must not throw; a caller that needs to
// know its buffered data was written calls Close first.
CFile::~CFile()
{
    if (m_file) std::fclose(m_file);
}

bool CFile::Open(const std::filesystem::path& path, UINT flags, CFileException* error)
{
    Close();
    m_path = path;
    const bool create = flags & modeCreate;
    const bool keep = flags & modeNoTruncate;
    // Only creating without modeNoTruncate empties the file: modeWrite with modeCreate gives "wb",
    // and adding modeNoTruncate gives "r+b", which keeps the contents.
    const char* mode = "rb";
    if (flags & modeReadWrite)
        mode = create && !keep ? "w+b" : "r+b";
    else if (flags & modeWrite)
        mode = create && !keep ? "wb" : "r+b";
    m_file = std::fopen(path.c_str(), mode);
    // "r+b" cannot create a file, so a missing one is made here. Testing for ENOENT keeps other
    // failures, such as denied access, away from a mode that truncates.
    if (!m_file && create && keep && errno == ENOENT) m_file = std::fopen(path.c_str(), "w+b");
    if (!m_file) {
        int err = errno;
        if (error) *error = CFileException(CFileException::CauseFromErrno(err), err, path.string());
        return false;
    }
    return true;
}

void CFile::ThrowLastError(int err) const
{
    AfxThrowFileException(CFileException::CauseFromErrno(err), err, m_path.string());
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (!m_file) AfxThrowFileException(CFileException::invalidFile, 0, m_path.string());
    size_t n = std::fread(buffer, 1, count, m_file);
    // A short count without a stream error is the end of the file and is returned as it is, not
    // thrown.
    if (n < count && std::ferror(m_file)) ThrowLastError(errno);
    return UINT(n);
}

void CFile::Write(const void* buffer, UINT count)
{
    if (!m_file) AfxThrowFileException(CFileException::invalidFile, 0, m_path.string());
    if (count && std::fwrite(buffer, 1, count, m_file) != count) ThrowLastError(errno);
}

ULONGLONG CFile::Seek(LONGLONG offset, SeekPosition from)
{
    if (!m_file || fseeko(m_file, off_t(offset), from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END))
        AfxThrowFileException(CFileException::badSeek, errno, m_path.string());
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const
{
    off_t pos = m_file ? ftello(m_file) : -1;
    return pos < 0 ? 0 : ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const
{
    // The length is found by seeking to the end, so the position is saved and put back.
    if (!m_file) return 0;
    off_t pos = ftello(m_file);
    fseeko(m_file, 0, SEEK_END);
    off_t len = ftello(m_file);
    fseeko(m_file, pos, SEEK_SET);
    return len < 0 ? 0 : ULONGLONG(len);
}

void CFile::Flush()
{
    if (m_file && std::fflush(m_file)) ThrowLastError(errno);
}

void CFile::Close()
{
    if (!m_file) return;
    std::FILE* f = m_file;
    // Cleared before the call because fclose ends the stream even when it fails; the destructor
    // would otherwise close it again.
    m_file = nullptr;
    if (std::fclose(f)) ThrowLastError(errno);
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // The inner min stops the unsigned subtraction from wrapping: with 10 bytes, position 8 and
    // count 5 it reads 2, and position 14 reads 0.
    size_t n = std::min<size_t>(count, m_data.size() - std::min(m_position, m_data.size()));
    if (n) std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return UINT(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (!count) return;
    if (m_position + count > m_data.size()) m_data.resize(m_position + count);
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, SeekPosition from)
{
    LONGLONG base = from == begin ? 0 : from == current ? LONGLONG(m_position) : LONGLONG(m_data.size());
    if (base + offset < 0) AfxThrowFileException(CFileException::badSeek);
    m_position = size_t(base + offset);
    return m_position;
}

std::vector<BYTE> CMemFile::Detach()
{
    // The move leaves m_data empty, so the next write must start at 0 again.
    m_position = 0;
    return std::move(m_data);
}
