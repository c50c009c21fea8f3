#include "src/app/shell/RestartData.h"

#include "platform/common/OCRegistry.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/app/restartlist/RestartList.h"
#include "src/app/shell/AppStrings.h"
#include "src/dialogs/newimage/NewImageRun.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

#include <system_error>

#include <sys/stat.h>

namespace {

constexpr UINT IDS_RESTART_NOT_RESTORED = 63010;
constexpr UINT IDS_RESTART_COPY_KEPT = 63011;

// Saves the document to a new copy; the copy's name, also when the save failed (the file is
// then removed, so the next start finds it missing).
std::filesystem::path SaveCopy(CTavrinDoc& document, CTavrinDocTemplate& docTemplate,
                               const std::filesystem::path& folder)
{
    std::filesystem::path copy = RestartList::NewCopyFile(folder);
    if (copy.empty()) return folder / "unsaved";
    // The document's own flags stay: the session's end may be cancelled after this.
    const bool saved = CDocumentFile(document, docTemplate).SafeSave(copy, false);
    if (!saved) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
    return copy;
}

// Removes the file when it is one of the program's own copies; leaves any other path alone.
void RemoveOwnCopy(const std::filesystem::path& copy, const std::filesystem::path& copyFolder)
{
    std::error_code ignored;
    if (RestartList::IsOwnCopy(copy, copyFolder)) std::filesystem::remove(std::filesystem::canonical(copy, ignored), ignored);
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
    for (const RestartList::Entry& entry : RestartList::Read(registry))
        if (entry.copy && !entry.copy->empty()) RemoveOwnCopy(*entry.copy, copyFolder);
    registry.DeleteKey(RestartList::kSection);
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
    std::vector<RestartList::Entry> entries;
    for (int i = 0; i < docTemplate->GetDocumentCount(); ++i) {
        CTavrinDoc& document = *docTemplate->GetDocument(i);
        const bool needsCopy = document.IsModified() || document.GetPathName().empty();
        const std::filesystem::path copy = needsCopy ? SaveCopy(document, *docTemplate, copyFolder) : std::filesystem::path();
        entries.push_back({document.GetPathName().string(), copy.string(), document.GetTitle()});
    }
    RestartList::Write(registry, entries);
}

bool Reload(CDocumentWindows* windows, CTavrinDocTemplate* docTemplate, OCRegistry& registry,
            const std::filesystem::path& copyFolder, ReloadProblems& problems)
{
    bool tried = false;
    if (windows && docTemplate) {
        for (const RestartList::Entry& entry : RestartList::Read(registry)) {
            // An entry with a value missing is left out; the ones after it still reopen.
            if (!entry.copy || !entry.title) continue;
            ReloadEntry(*windows, *docTemplate, entry.path, *entry.copy, *entry.title, copyFolder, problems);
            tried = true;
        }
    }
    registry.DeleteKey(RestartList::kSection);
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
