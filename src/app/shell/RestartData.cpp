#include "src/app/shell/RestartData.h"

#include "platform/common/OCRegistry.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/app/shell/AppStrings.h"
#include "src/dialogs/newimage/NewImageRun.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

#include <cstdio>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr UINT IDS_RESTART_NOT_RESTORED = 63010;
constexpr UINT IDS_RESTART_COPY_KEPT = 63011;

// "file00o", "file00n", "file00t": the path, the copy and the title of document i.
std::string RestartValueName(int index, char kind)
{
    char name[16];
    std::snprintf(name, sizeof name, "file%02d%c", index, kind);
    return name;
}

// A new, empty copy file of the native type, readable by the user alone; empty on failure.
std::filesystem::path NewCopyFile(const std::filesystem::path& folder)
{
    std::string pattern = (folder / "document-XXXXXX.vxd").string();
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return {};
    close(fd);
    return pattern;
}

// Saves the document to a new copy; the copy's name, also when the save failed (the file is
// then removed, so the next start finds it missing).
std::filesystem::path SaveCopy(CTavrinDoc& document, CTavrinDocTemplate& docTemplate,
                               const std::filesystem::path& folder)
{
    std::filesystem::path copy = NewCopyFile(folder);
    if (copy.empty()) return folder / "unsaved";
    // The document's own flags stay: the session's end may be cancelled after this.
    const bool saved = CDocumentFile(document, docTemplate).SafeSave(copy, false);
    if (!saved) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
    return copy;
}

// True for a copy this program made: a regular file named as NewCopyFile names them, owned by
// the user, lying (links resolved) directly in the copy folder. Only such files are removed: the
// list comes from a settings file anyone may have edited.
bool IsOwnCopy(const std::filesystem::path& copy, const std::filesystem::path& copyFolder)
{
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(copy, ec);
    if (ec) return false;
    const std::filesystem::path folder = std::filesystem::canonical(copyFolder, ec);
    if (ec || resolved.parent_path() != folder) return false;
    const std::string name = resolved.filename().string();
    if (name.size() != std::string("document-XXXXXX.vxd").size() || !name.starts_with("document-") || !name.ends_with(".vxd"))
        return false;
    struct stat info {};
    return lstat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

// Removes the file when it is one of the program's own copies; leaves any other path alone.
void RemoveOwnCopy(const std::filesystem::path& copy, const std::filesystem::path& copyFolder)
{
    std::error_code ignored;
    if (IsOwnCopy(copy, copyFolder)) std::filesystem::remove(std::filesystem::canonical(copy, ignored), ignored);
}

// Reopens one listed document; what could not be brought back goes to the problems. A copy
// outside the copy folder still opens as a modified copy, but stays where it is.
void ReloadEntry(CDocumentWindows& windows, CTavrinDocTemplate& docTemplate, const std::string& path,
                 const std::filesystem::path& copy, const std::string& title, const std::filesystem::path& copyFolder,
                 RestartData::ReloadProblems& problems)
{
    if (copy.empty()) {
        windows.OpenDocumentFile(path);
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(copy, ec)) {
        problems.notRestored.push_back(title);
        return;
    }
    CTavrinDoc* document = docTemplate.OpenDocumentFile(copy);
    if (!document) {
        problems.keptCopies.push_back(copy);
        return;
    }
    if (path.empty()) {
        document->SetPathName({});
    } else {
        document->SetPathName(path);
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path);
    }
    document->SetModifiedFlag(true);
    document->SetTitle(title);
    windows.OpenWindow(*document);
    RemoveOwnCopy(copy, copyFolder);
}

// Removes the program's own copies an earlier list names, and the list.
void DiscardList(OCRegistry& registry, const std::filesystem::path& copyFolder)
{
    std::string path, copy;
    for (int i = 0; registry.Get(RestartData::kSection, RestartValueName(i, 'o'), path); ++i)
        if (registry.Get(RestartData::kSection, RestartValueName(i, 'n'), copy) && !copy.empty())
            RemoveOwnCopy(copy, copyFolder);
    registry.DeleteKey(RestartData::kSection);
}

} // namespace

namespace RestartData {

std::filesystem::path CopyFolder(const std::filesystem::path& userDataFolder)
{
    const std::filesystem::path folder = userDataFolder / "Restart";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    chmod(folder.c_str(), 0700);
    return folder;
}

void Save(CTavrinDocTemplate* docTemplate, OCRegistry& registry, const std::filesystem::path& copyFolder)
{
    DiscardList(registry, copyFolder);
    if (!docTemplate) return;
    for (int i = 0; i < docTemplate->GetDocumentCount(); ++i) {
        CTavrinDoc& document = *docTemplate->GetDocument(i);
        const bool needsCopy = document.IsModified() || document.GetPathName().empty();
        const std::filesystem::path copy = needsCopy ? SaveCopy(document, *docTemplate, copyFolder) : std::filesystem::path();
        registry.Set(kSection, RestartValueName(i, 'o'), document.GetPathName().string());
        registry.Set(kSection, RestartValueName(i, 'n'), copy.string());
        registry.Set(kSection, RestartValueName(i, 't'), document.GetTitle());
    }
}

bool Reload(CDocumentWindows* windows, CTavrinDocTemplate* docTemplate, OCRegistry& registry,
            const std::filesystem::path& copyFolder, ReloadProblems& problems)
{
    bool tried = false;
    std::string path;
    for (int i = 0; windows && docTemplate && registry.Get(kSection, RestartValueName(i, 'o'), path); ++i) {
        std::string copy, title;
        // An entry with a value missing is left out; the ones after it still reopen.
        if (!registry.Get(kSection, RestartValueName(i, 'n'), copy) || !registry.Get(kSection, RestartValueName(i, 't'), title))
            continue;
        ReloadEntry(*windows, *docTemplate, path, copy, title, copyFolder, problems);
        tried = true;
    }
    registry.DeleteKey(kSection);
    return tried;
}

std::string DescribeProblems(const ReloadProblems& problems)
{
    std::string text;
    for (const std::string& title : problems.notRestored)
        text += OCFormatString(OCResString(IDS_RESTART_NOT_RESTORED, AppStrings::Module()).c_str(), title.c_str()).str() + "\n";
    for (const std::filesystem::path& copy : problems.keptCopies)
        text += OCFormatString(OCResString(IDS_RESTART_COPY_KEPT, AppStrings::Module()).c_str(), copy.c_str()).str() + "\n";
    if (!text.empty()) text.pop_back();
    return text;
}

void CloseOpenNewDialog()
{
    if (CDialog* dialog = GetOpenFileNewDialog()) dialog->EndDialog(IDCANCEL);
}

bool IsOpenNewDialog(const void* widget)
{
    const CDialog* dialog = GetOpenFileNewDialog();
    return dialog && widget && dialog->GetWidget() == widget;
}

} // namespace RestartData
