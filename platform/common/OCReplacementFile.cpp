#include "platform/common/OCReplacementFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a chain of symbolic links ends at, existing or not, so that the links are kept and
// a dangling one gets its destination made. A chain that never ends is written over by name.
std::filesystem::path ResolveLink(const std::filesystem::path& target)
{
    constexpr int kMostLinks = 40;
    std::filesystem::path at = target;
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(at, ec)) return at;
        const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) return target;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return target;
}

// Every temporary file of a replacement is named ".<target>" + kTempMarker + six random letters
// and digits, a marker no other program uses, so a leftover is never mistaken for a file of the
// user or of another program (".<target>.backup", an editor's or rsync's ".<target>.XXXXXX").
constexpr std::string_view kTempMarker = ".lumvex-partial-";
constexpr size_t kRandomLength = 6;
// How much of a leftover's beginning must match the committed file's.
constexpr size_t kComparedHead = 16;

// The temporary file's name without its random part. A long target name is shortened so that
// the whole name, and the archive writer's own temporary file of it (the name and
// ".XXXXXX"), stay within the file system's limit.
std::string TempNamePrefix(const std::string& targetName)
{
    constexpr size_t kWritersSuffix = 1 + kRandomLength;
    const size_t room = NAME_MAX - 1 - kTempMarker.size() - kRandomLength - kWritersSuffix;
    return "." + targetName.substr(0, room) + std::string(kTempMarker);
}

// Whether text is prefix followed by mkstemp's six letters and digits.
bool IsTempName(std::string_view text, std::string_view prefix)
{
    if (text.size() != prefix.size() + kRandomLength || !text.starts_with(prefix)) return false;
    for (char c : text.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Whether name is a temporary file of a replacement of the target, or the temporary file the
// archive writer made of such a file ("<its name>.XXXXXX").
bool IsLeftoverName(std::string_view name, const std::string& target)
{
    const std::string prefix = TempNamePrefix(target);
    const size_t ours = prefix.size() + kRandomLength;
    if (name.size() == ours) return IsTempName(name, prefix);
    return name.size() == ours + 1 + kRandomLength && IsTempName(name.substr(0, ours), prefix) &&
           IsTempName(name.substr(ours), ".");
}

// Up to kComparedHead bytes from the start of a file; nullopt when it cannot be read.
std::optional<std::string> ReadHead(const std::filesystem::path& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::string head(kComparedHead, '\0');
    ssize_t got = pread(fd, head.data(), head.size(), 0);
    close(fd);
    if (got < 0) return std::nullopt;
    head.resize(size_t(got));
    return head;
}

// Removes the temporary files that earlier replacements of the target left when their process
// ended part-way: only regular files of this user with the marker's name whose content starts
// as the file just committed does (or is still empty), so nothing but this program's own
// unfinished copies of the same file goes.
void RemoveLeftovers(const std::filesystem::path& target, const std::filesystem::path& keep)
{
    const std::optional<std::string> committedHead = ReadHead(target);
    if (!committedHead) return;
    std::error_code ec;
    const std::string name = target.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec)) {
        const std::filesystem::path& path = entry.path();
        struct stat info {};
        if (path == keep || !IsLeftoverName(path.filename().string(), name) || lstat(path.c_str(), &info) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != getuid())
            continue;
        const std::optional<std::string> head = ReadHead(path);
        if (head && committedHead->starts_with(*head)) unlink(path.c_str());
    }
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
    std::string pattern = (folder / (TempNamePrefix(m_target.filename().string()) + "XXXXXX")).string();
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
    RemoveLeftovers(m_target, m_tempPath);
    return true;
}

bool OCReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, int* error)
{
    OCReplacementFile file(target);
    bool ok = file.IsOpen() && file.Write(bytes) && file.Commit();
    if (error) *error = ok ? 0 : file.Error();
    return ok;
}
