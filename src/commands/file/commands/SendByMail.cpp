/*
 * Sends a document as an attachment: the dialog hook fills a SendChoice, which decides between a
 * JPEG copy and the document's own file, and the result goes to the mail hook or to xdg-email. An
 * empty attachment path stands for a failed preparation and ends in the same error message as a
 * failed hand-over.
 */
#include "src/commands/file/commands/SendByMail.h"

#include "platform/common/OCMessage.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/commands/file/commands/FileExportCmd.h"
#include "src/commands/file/commands/PrivateTempFiles.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentFile.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <vector>

extern char** environ;

namespace {

constexpr int kSendQuality = 90;
constexpr int kSendPixelFormat = 512;

// A JPEG copy of the document at the size in a private temporary file; empty when it failed.
std::filesystem::path ExportSendCopy(CTavrinDoc& document, CSize size, CPrivateTempFiles& files)
{
    ExportOptions options;
    CLumivexFilterManager::GetInstance()->LoadExportOptions(options, OndixGDI::GUID_FilterJPEG);
    options.filterGuid = OndixGDI::GUID_FilterJPEG;
    options.pixelFormat = kSendPixelFormat;
    options.xResolution = double(int(document.GetResolution()));
    options.yResolution = -1.0;
    options.SetSize(size);
    options.palette = 1;
    options.dither = 1;
    const int highest = options.compressionHighest > 0 ? options.compressionHighest : kSendQuality;
    // The quality is raised to at least 90 but kept within the filter's highest value. A stored 75
    // becomes 90, a stored 95 stays 95 if the highest allows it, and with a highest of 80 both
    // become 80.
    options.compression = std::min(std::max(options.compression, kSendQuality), highest);
    const std::filesystem::path copy = files.Create("jpg");
    if (copy.empty()) return {};
    CFileExportCmd command(copy, options);
    command.SetDocument(&document);
    return command.Do() == CmdResult::Done ? copy : std::filesystem::path();
}

} // namespace

SendHooks& GetSendHooks()
{
    static SendHooks hooks;
    return hooks;
}

CSize SendImageSize(CSize size, bool limitSize, int limit)
{
    if (!limitSize || limit <= 0 || std::max(size.cx, size.cy) <= limit) return size;
    // With a limit of 1024, 4000 x 3000 becomes 1024 x 768 (3000 * 1024 / 4000). The product is
    // taken in 64 bits, since it could overflow a 32-bit LONG. A square picture takes the last
    // line, which gives limit x limit.
    if (size.cx > size.cy) return CSize(limit, LONG(std::int64_t(size.cy) * limit / size.cx));
    return CSize(LONG(std::int64_t(size.cx) * limit / size.cy), limit);
}

bool MailWithXdgEmail(const std::filesystem::path& attachment)
{
    std::string program = "xdg-email", option = "--attach", path = attachment.string();
    // The array points into the three strings above, which must outlive the spawn, and ends with
    // the null that argv needs. As no shell is involved, a path with spaces stays one argument.
    std::vector<char*> arguments = {program.data(), option.data(), path.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) return false;
    int status = 0;
    pid_t waited = 0;
    do waited = waitpid(child, &status, 0); // a signal may interrupt the wait, not the mail program
    while (waited < 0 && errno == EINTR);
    if (waited != child) return false;
    // A child ended by a signal has no exit code and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SendDocumentByMail(CTavrinDoc& document)
{
    const SendHooks& hooks = GetSendHooks();
    SendChoice choice;
    if (!hooks.dialog || !hooks.dialog(choice)) return false;
    // Declared at function level so that the copy still exists during the hand-over; the
    // destructor removes it on every return.
    CPrivateTempFiles files;
    std::filesystem::path attachment;
    if (choice.sendCopy) {
        attachment = ExportSendCopy(document, SendImageSize(document.GetSize(), choice.limitSize, choice.limit), files);
    } else {
        CTavrinDocTemplate* docTemplate = GetFileCommandHooks().docTemplate;
        // A changed document is saved first, so that the attachment matches what is on screen. If
        // that fails or is cancelled, nothing is sent and no send error is shown.
        if (document.IsModified() && (!docTemplate || !CDocumentFile(document, *docTemplate).DoFileSave())) return false;
        // Read after the save, which may have given the document its first path.
        attachment = document.GetPathName();
    }
    const bool sent = !attachment.empty() && (hooks.mail ? hooks.mail(attachment) : MailWithXdgEmail(attachment));
    if (!sent) OCShowMessage(OCMessageKind::Error, FileCommandStrings::Text(FileCommandStrings::IDS_SEND_FAILED));
    return sent;
}
