/*
 * Opens files in document windows, either the command's one path or those picked in the open
 * dialog. EditParams runs a new command for each picked file, so each passes through Do with a
 * path. There, a native or lossless file stays as opened, while another is copied into a fresh
 * document and the first one is told to close. The hooks supply the dialog, the template and the
 * windows.
 */
#include "src/commands/file/commands/FileOpenCmd.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/WinApp.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/progress/TavrinProgress.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

#include <system_error>

IMPLEMENT_SERIAL(CFileOpenCmd, CCmd, VERSIONABLE_SCHEMA | 10)

void OpenEachFile(const std::vector<std::filesystem::path>& paths,
                  const std::function<void(const std::filesystem::path&)>& open)
{
    CTavrinProgress progress;
    // The range is the number of files, one step each: three paths run from 0 to 3.
    progress.SetRange(0, int(paths.size()), 1, true);
    progress.SetFrame(GetProgressSink(), FileCommandStrings::Text(FileCommandStrings::IDS_READING_FILES));
    progress.Start();
    for (const std::filesystem::path& path : paths) {
        open(path);
        progress.Step();
    }
    progress.Finish();
}

// Takes its defaults from the schema, which leaves the path empty, so Do turns to the dialog.
CFileOpenCmd::CFileOpenCmd() { ResetParams(); }

CFileOpenCmd::CFileOpenCmd(std::string path) : m_path(std::move(path)) {}

const CParamSchema<CFileOpenCmd>& CFileOpenCmd::Schema()
{
    static const CParamSchema<CFileOpenCmd> schema(10, {ParamField<&CFileOpenCmd::m_path>("Path", std::string())});
    return schema;
}

std::string CFileOpenCmd::GetDescription(int) const { return FileCommandStrings::Text(FileCommandStrings::IDS_FILE_OPEN); }

bool CFileOpenCmd::EditParams()
{
    const FileCommandHooks& hooks = GetFileCommandHooks();
    const std::vector<std::filesystem::path> paths =
        hooks.askOpenFileNames ? hooks.askOpenFileNames() : std::vector<std::filesystem::path>();
    if (paths.empty()) return false;
    OpenEachFile(paths, [](const std::filesystem::path& path) {
        // Each file gets its own session without a document, as there is none yet. The result is
        // not looked at, so a file that fails to open does not keep the next from being tried.
        CmdSession session(nullptr);
        session.Execute(Kernel::CPtr<CCmd>(new CFileOpenCmd(path.string())));
    });
    // The folder of the last chosen file is remembered. The list is known not to be empty here, so
    // back() is valid.
    WriteSetting(OCAppRegistry::UserRegistry(), kOpenDir, paths.back().parent_path().string());
    return true;
}

int CFileOpenCmd::Do()
{
    if (m_path.empty()) {
        // A step without a path that may not ask has nothing to open and counts as done.
        if (!IsInteractive()) return CmdResult::Done;
        return EditParams() ? CmdResult::Done : CmdResult::Cancelled;
    }
    std::error_code error;
    // A path that names no regular file leads to the dialog; the error code keeps a failed lookup
    // from throwing.
    if (!std::filesystem::is_regular_file(m_path, error)) return EditParams() ? CmdResult::Done : CmdResult::Cancelled;

    CDocumentWindows* windows = GetFileCommandHooks().windows;
    CChildFrame* frame = windows ? windows->OpenDocumentFile(m_path, m_remember) : nullptr;
    CTavrinDoc* opened = frame ? frame->GetView()->GetDocument() : nullptr;
    if (!opened) return CmdResult::NothingDone;
    if (opened->IsNativeFormat() || opened->GetSourceFormat().lossless) return CmdResult::Done;

    const int result = CopyIntoFreshDocument(*opened);
    // The first document closes once the message loop runs, after this command has finished.
    frame->PostMessage(WM_CLOSE, 0, 0);
    return result;
}

int CFileOpenCmd::CopyIntoFreshDocument(CTavrinDoc& opened) const
{
    const FileCommandHooks& hooks = GetFileCommandHooks();
    if (!hooks.docTemplate || !hooks.windows) return CmdResult::NothingDone;
    // Set before OpenNewDocument, so the fresh document starts with the opened one's size, colour
    // mode and depth.
    hooks.docTemplate->SetNewDocParams(CDocParams(1, opened.GetWidth(), opened.GetHeight(), CTavrinDoc::kDefaultResolution,
                                                  opened.GetColourMode(), opened.GetBitsPerChannel(),
                                                  CTavrinDoc::ColourBackground, 0));
    CTavrinDoc* fresh = hooks.docTemplate->OpenNewDocument();
    if (!fresh) return CmdResult::NothingDone;
    const std::filesystem::path path = m_path;
    fresh->SetTitle(path.filename().string());
    if (!CDocumentFile(*fresh, *hooks.docTemplate).CopyFromDocument(opened)) {
        // No window has been opened on the fresh document yet, so it is closed through the
        // template.
        hooks.docTemplate->CloseDocument(fresh);
        return CmdResult::NothingDone;
    }
    // Marked as changed, so closing it offers to save, and as not native, although it keeps the
    // path and source format of the file it came from.
    fresh->SetModifiedFlag(true);
    fresh->SetNativeFormat(false);
    fresh->SetPathName(path);
    fresh->GetSourceFormat() = opened.GetSourceFormat();
    if (CWinApp* app = AfxGetApp(); app && m_remember) app->AddToRecentFileList(path.string());
    // The window comes last, when the copy is complete and its path and flags are set.
    hooks.windows->OpenWindow(*fresh);
    return CmdResult::Done;
}
