#include "platform/common/OCReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::filesystem::path ResolveLink(const std::filesystem::path& target)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec)) return target;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

bool SyncFolder(const std::filesystem::path& folder)
{
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// The permissions a new file gets from the process's umask.
mode_t DefaultFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

OCReplacementFile::OCReplacementFile(const std::filesystem::path& target) : m_target(ResolveLink(target))
{
    std::filesystem::path folder = m_target.parent_path();
    std::string pattern = (folder / ("." + m_target.filename().string() + ".XXXXXX")).string();
    m_fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    m_tempPath = pattern;
}

OCReplacementFile::~OCReplacementFile()
{
    if (m_fd >= 0) close(m_fd);
    if (!m_tempPath.empty() && !m_committed) unlink(m_tempPath.c_str());
}

bool OCReplacementFile::Fail(int err)
{
    if (!m_error) m_error = err ? err : EIO;
    return false;
}

bool OCReplacementFile::Write(std::string_view bytes)
{
    if (m_fd < 0) return Fail(EBADF);
    while (!bytes.empty()) {
        ssize_t written = write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

bool OCReplacementFile::Commit()
{
    if (m_tempPath.empty() || m_committed) return Fail(EBADF);
    if (m_error) return false;
    // The content may have been written through the path by another writer, so the file is
    // opened again to flush what is on disk under that name now.
    int fd = open(m_tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    struct stat existing {};
    mode_t mode = stat(m_target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : DefaultFileMode();
    bool ok = fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int err = errno;
    close(fd);
    if (!ok) return Fail(err);
    if (rename(m_tempPath.c_str(), m_target.c_str()) != 0) return Fail(errno);
    m_committed = true;
    SyncFolder(m_target.parent_path()); // the rename is done; a failed folder flush loses nothing
    return true;
}

bool OCReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, int* error)
{
    OCReplacementFile file(target);
    bool ok = file.IsOpen() && file.Write(bytes) && file.Commit();
    if (error) *error = ok ? 0 : file.Error();
    return ok;
}
