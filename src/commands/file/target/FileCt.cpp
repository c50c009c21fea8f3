/*
 * Connects the File menu to its commands: the message map routes each id to a handler, and the
 * update handlers enable items by the state of the active document. Most handlers create a command
 * and run it through RunFileCommand in a session of its own; some call Do directly or go through
 * the base class. Dialogs and windows are reached through FileCommandHooks, whose members are
 * tested before use because they may be unset. The gallery name translations are separate: one
 * table drives both import and export, with text files in the translation folder.
 */
#include "src/commands/file/target/FileCt.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/animation/frames/FrameListCmds.h"
#include "src/commands/base/CmdRunner.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/commands/file/commands/BatchCmd.h"
#include "src/commands/file/commands/CloseDocumentCmd.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileExportCmd.h"
#include "src/commands/file/commands/FileOpenCmd.h"
#include "src/commands/file/commands/FileSaveCmd.h"
#include "src/commands/file/commands/PreferencesCmd.h"
#include "src/commands/file/commands/PrintLayoutCmd.h"
#include "src/commands/file/commands/PublishPDFCmd.h"
#include "src/commands/file/commands/RevertCmd.h"
#include "src/commands/file/commands/ScannerCmds.h"
#include "src/commands/file/commands/SendByMail.h"
#include "src/document/doc/ColourManager.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/undo/core/CmdSession.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/target/FileTargetStrings.h"
#include "src/commands/file/target/MacroStepTexts.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/galleries/gradients/GradientGallery.h"
#include "src/galleries/styles/StyleManager.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/galleries/picturebrushes/PictureBrushNameFiles.h"
#include "src/tools/presets/ToolPresetGallery.h"
#include "src/view/toolbase/ActiveView.h"

#include <system_error>

namespace {

// The galleries whose names are translated, in the order the commands take them; the ones
// still to come (print templates) join with their galleries.
struct TranslatedGallery {
    // Joined to the translation folder. Import and export use the same name, so an exported file
    // is the one read back; renaming it here would leave existing translation files unread.
    const char* file;
    // A function rather than a reference, so that building this static table does not yet touch
    // the gallery managers; each is fetched when an import or export runs.
    CGalleryManager& (*manager)(); // null for the picture brushes, which are no framework gallery
    // Passed on to ImportManagerNames and ExportManagerNames; not read for a row without a
    // manager.
    bool withItems;
    GalleryItemTexts itemTexts;
};

// Import and export both walk this table, so a new row takes part in both. The macros are the one
// row with an itemTexts visitor; the other rows leave it value-initialised.
const TranslatedGallery kTranslatedGalleries[] = {
    {"lmq macros.txt", [] () -> CGalleryManager& { return GetMacroManager(); }, true, VisitMacroStepTexts},
    {"lmq brushes.txt", [] () -> CGalleryManager& { return GetBrushTipManager(); }, true},
    {"lmq picture brushes.txt", nullptr, true},
    {"lmq styles.txt", [] () -> CGalleryManager& { return GetStyleManager(); }, true},
    {"lmq patterns.txt", [] () -> CGalleryManager& { return GetPatternManager(); }, false},
    {"lmq gradients.txt", [] () -> CGalleryManager& { return GetGradientManager(); }, false},
    {"lmq document sizes.txt", [] () -> CGalleryManager& { return GetDocumentSizeManager(); }, true},
    {"lmq tool presets.txt", [] () -> CGalleryManager& { return GetToolPresetManager(); }, true},
};

// The picture brushes, listed also when the Brushes tab has not been shown yet.
ImageListManager& StartedPictureBrushes()
{
    // Import and export both get the manager through here, so neither depends on the order in
    // which the user opened the tabs.
    ImageListManager& manager = ImageListManager::Instance();
    manager.EnsureStartedUp();
    return manager;
}

} // namespace

// A new command needs its ON_COMMAND entry here, and an ON_UPDATE_COMMAND_UI entry when its
// availability depends on state. Items that need just an open document share
// OnUpdateNeedsDocument; Revert, Exif information and Convert to Animation have stricter tests of
// their own.
BEGIN_MESSAGE_MAP(CFileCt, CBaseCt)
    ON_COMMAND(ID_FILE_OPEN, &CFileCt::OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE, &CFileCt::OnFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_SAVE_AS, &CFileCt::OnFileSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_EXPORT, &CFileCt::OnFileExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, &CFileCt::OnUpdateNeedsDocument)
    // Export Optimizer runs the same interactive export.
    ON_COMMAND(ID_FILE_EXPORTOPTIMIZER, &CFileCt::OnFileExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTOPTIMIZER, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_PREVIEW_BROWSER, &CFileCt::OnPreviewInBrowser)
    ON_UPDATE_COMMAND_UI(ID_FILE_PREVIEW_BROWSER, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_BATCH, &CFileCt::OnFileBatch)
    ON_COMMAND(ID_FILE_ACQUIRE, &CFileCt::OnAcquire)
    ON_COMMAND(ID_FILE_SELECT_SOURCE, &CFileCt::OnSelectSource)
    ON_COMMAND(ID_FILE_SEND, &CFileCt::OnFileSend)
    ON_UPDATE_COMMAND_UI(ID_FILE_SEND, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_ORGANIZER, &CFileCt::OnOrganizer)
    ON_COMMAND(ID_FILE_CLOSE, &CFileCt::OnFileClose)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_REVERT, &CFileCt::OnFileRevert)
    ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, &CFileCt::OnUpdateFileRevert)
    ON_COMMAND(ID_IMPORT_STRINGS, &CFileCt::OnImportStrings)
    ON_COMMAND(ID_EXPORT_STRINGS, &CFileCt::OnExportStrings)
    ON_COMMAND(ID_COLOUR_MANAGEMENT, &CFileCt::OnColourManagement)
    ON_UPDATE_COMMAND_UI(ID_COLOUR_MANAGEMENT, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_EXIFINFO, &CFileCt::OnExifInfo)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXIFINFO, &CFileCt::OnUpdateExifInfo)
    ON_COMMAND(ID_FILE_PREFERENCES, &CFileCt::OnPreferences)
    ON_COMMAND(ID_FILE_PRINT, &CFileCt::OnPrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CFileCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_PUBLISH_AS_PDF, &CFileCt::OnPublishPdf)
    ON_UPDATE_COMMAND_UI(ID_PUBLISH_AS_PDF, &CFileCt::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_HDR, &CFileCt::OnHdrMerge)
    ON_UPDATE_COMMAND_UI(ID_FILE_HDR, &CFileCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_CONVERT_TO_ANIMATION, &CFileCt::OnConvertToAnimation)
    ON_UPDATE_COMMAND_UI(ID_CONVERT_TO_ANIMATION, &CFileCt::OnUpdateConvertToAnimation)
END_MESSAGE_MAP()

CFileCt::CFileCt() { RegisterWithMainFrame("FileCt", 52); }

void RegisterFileTarget(CommandTargetRegistry& registry)
{
    // The registry gets a factory, not an object: each call makes a new CFileCt, owned by whoever
    // receives the unique_ptr. The frame argument is not used.
    registry.Add(CFileCt::kFramePlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CFileCt>(); });
}

namespace {

// Runs the command in a session of its own: on the document when one is given (without an
// undo transaction when open is false), else only recorded.
void RunFileCommand(CCmd* command, CTavrinDoc* document, bool open)
{
    // The session is a local object around Execute, so it ends when this function returns. The
    // command is wrapped in a CPtr on the next line, which is why handlers pass a fresh new and
    // never delete it.
    CmdSession session(document, {}, open);
    session.Execute(Kernel::CPtr<CCmd>(command));
}

} // namespace

// Runs without a session here, because a path-less open starts one command in its own session for
// each chosen file.
void CFileCt::OnFileOpen() { CFileOpenCmd().Do(); }

// No document goes to the session, so the save opens no undo transaction on it; CFileSaveCmd::Do
// fetches its document itself.
void CFileCt::OnFileSave() { RunFileCommand(new CFileSaveCmd(false), nullptr, true); }

void CFileCt::OnFileSaveAs() { RunFileCommand(new CFileSaveCmd(true), nullptr, true); }

void CFileCt::LaunchOrganizer()
{
    OCShowMessage(OCMessageKind::Error, OCResString(IDS_ORGANIZER_NOT_FOUND, FileTargetStrings::Module()).str());
}

void CFileCt::OnOrganizer() { LaunchOrganizer(); }

// Closing goes through RunWithoutDocument, as the document it would otherwise be tied to is the
// one that goes away.
void CFileCt::OnFileClose() { RunWithoutDocument(Kernel::CPtr<CCmd>(new CCloseDocumentCmd)); }

void CFileCt::OnFileRevert()
{
    // The one handler here that gives the session a document. The false keeps an undo transaction
    // from being opened around a revert, which replaces the contents and is no undo step.
    if (CTavrinDoc* document = CCmd::GetActiveDocument()) RunFileCommand(new CRevertCmd, document, false);
}

void CFileCt::OnFileExport() { RunFileCommand(new CFileExportCmd(CFileExportCmd::Export), nullptr, true); }

// The preview calls Do directly, while the export above goes through a recorded session; both use
// CFileExportCmd with a different mode.
void CFileCt::OnPreviewInBrowser() { CFileExportCmd(CFileExportCmd::PreviewInBrowser).Do(); }

void CFileCt::OnFileBatch() { RunFileCommand(new CBatchCmd, nullptr, true); }

void CFileCt::OnAcquire() { RunFileCommand(new CAcquireCmd, nullptr, true); }

void CFileCt::OnSelectSource() { RunFileCommand(new CSelectSourceCmd, nullptr, true); }

void CFileCt::OnPreferences() { CPreferencesCmd().Do(); }

// The command gets no files, so the print studio falls back to the open documents.
void CFileCt::OnPrint() { CPrintLayoutCmd().Do(); }

// For items that work without an active document: Print can lay out files or start without any,
// and the HDR merge brings its own picture.
void CFileCt::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(true); }

void CFileCt::OnPublishPdf() { RunFileCommand(new CPublishPDFCmd, nullptr, true); }

void CFileCt::OnFileSend()
{
    // SendDocumentByMail takes a reference, so the null test must stay here even though the menu
    // item is disabled without a document.
    if (CTavrinDoc* document = CCmd::GetActiveDocument()) SendDocumentByMail(*document);
}

void CFileCt::OnColourManagement()
{
    const FileCommandHooks& hooks = GetFileCommandHooks();
    // A false answer from the dialog leaves the mapper profile as it was and redraws nothing.
    if (!hooks.runColourManagement || !hooks.runColourManagement() || !hooks.docTemplate) return;
    // Applied before the loop below, so that views redrawn there already find the new profile.
    ApplyCmykMapperProfile(CColourManager::DefaultSettings());
    // The display transforms change with the settings: every document is drawn again.
    for (int i = 0; i < hooks.docTemplate->GetDocumentCount(); ++i)
        hooks.docTemplate->GetDocument(i)->UpdateAllViews(nullptr, Hint::EverythingChanged);
}

// Takes the result of the merge in one of two forms: a file, opened like any other, or a picture,
// put into a new document. An outcome with neither changes nothing.
void CFileCt::OnHdrMerge()
{
    const FileCommandHooks& hooks = GetFileCommandHooks();
    if (!hooks.runHdrMerge) return;
    const HdrMergeOutcome outcome = hooks.runHdrMerge();
    // The file is looked at first, so it wins should an outcome carry both.
    if (!outcome.hdrFile.empty()) {
        RunFileCommand(new CFileOpenCmd(outcome.hdrFile.string()), nullptr, true);
        return;
    }
    if (!outcome.picture || !hooks.docTemplate) return;
    LockedBitmap& picture = *outcome.picture;
    // The parameters must be set before OpenNewDocument, which takes none itself. Size and bits
    // per channel come from the merged picture, so a 16-bit result asks for a 16-bit document.
    hooks.docTemplate->SetNewDocParams(CDocParams(1, picture.Width(), picture.Height(), CTavrinDoc::kDefaultResolution,
                                                  ColourMode::RGB, picture.GetBitsPerChannel(), 1, 0));
    CTavrinDoc* document = hooks.docTemplate->OpenNewDocument();
    if (!document) return;
    if (!CDocumentFile(*document, *hooks.docTemplate).OnNewDocumentFromBitmap(&picture, false)) {
        // A document that could not take the picture is closed again, so that no empty one stays
        // behind in the template.
        hooks.docTemplate->CloseDocument(document);
        return;
    }
    // The picture exists in no file yet, so the document is marked modified and counts as unsaved.
    document->SetModifiedFlag(true);
    // The window is opened last, when the document already holds the picture; on the failure paths
    // above none has been opened.
    if (hooks.windows) hooks.windows->OpenWindow(*document);
}

void CFileCt::OnExifInfo()
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    const FileCommandHooks& hooks = GetFileCommandHooks();
    // Repeats the test of OnUpdateExifInfo and adds the hook, so a call that arrives without the
    // menu's check does nothing.
    if (document && !document->GetPathName().empty() && hooks.showExifInfo) hooks.showExifInfo(document->GetPathName());
}

// The metadata is the file's: a document never saved has none.
void CFileCt::OnUpdateExifInfo(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    // The test is for a path alone; whether the file still exists or holds metadata is not looked
    // at here.
    pCmdUI->Enable(document && !document->GetPathName().empty());
}

void CFileCt::OnUpdateNeedsDocument(CCmdUI* pCmdUI) { pCmdUI->Enable(CCmd::GetActiveDocument() != nullptr); }

void CFileCt::OnUpdateFileRevert(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    std::error_code error;
    // The same conditions as in CRevertCmd::Do, which tests them again when it runs, since the
    // file may vanish in between. The file system is asked last, after the cheap tests, and the
    // error_code keeps a failed lookup from throwing.
    pCmdUI->Enable(document && document->IsModified() && !document->GetPathName().empty() &&
                   std::filesystem::is_regular_file(document->GetPathName(), error));
}

std::filesystem::path CFileCt::TranslationFolder()
{
    const OCAppUserFile* files = OCAppUserFile::Instance();
    // Without the user-file object the result is an empty path, which import and export take as a
    // sign to stop; joined with a file name it would point into the working directory.
    return files ? files->GetUserFolderName("translation") : std::filesystem::path();
}

void CFileCt::ImportGalleryNameTranslations(GalleryNameMap& map)
{
    const std::filesystem::path folder = TranslationFolder();
    if (folder.empty()) return;
    // Each gallery adds to the same map in table order. Rows without a manager go to the picture
    // brush functions, which need the started manager instead.
    for (const TranslatedGallery& gallery : kTranslatedGalleries)
        if (gallery.manager)
            ImportManagerNames(map, folder / gallery.file, gallery.manager(), gallery.withItems, gallery.itemTexts);
        else
            ImportPictureBrushNames(map, folder / gallery.file, StartedPictureBrushes());
}

void CFileCt::ExportGalleryNameTranslations(GalleryNameMap& map)
{
    const std::filesystem::path folder = TranslationFolder();
    if (folder.empty()) return;
    // Must branch exactly as the import does, so that each file is written by the counterpart of
    // the function that reads it.
    for (const TranslatedGallery& gallery : kTranslatedGalleries)
        if (gallery.manager)
            ExportManagerNames(map, folder / gallery.file, gallery.manager(), gallery.withItems, gallery.itemTexts);
        else
            ExportPictureBrushNames(map, folder / gallery.file, StartedPictureBrushes());
}

void CFileCt::OnImportStrings()
{
    // m_names is shared with OnExportStrings, so names gathered by an import are still in the map
    // when an export follows.
    ImportGalleryNameTranslations(m_names);
    OCShowMessage(OCMessageKind::Information, OCResString(IDS_IMPORT_COMPLETE, FileTargetStrings::Module()).str());
}

void CFileCt::OnExportStrings()
{
    ExportGalleryNameTranslations(m_names);
    OCShowMessage(OCMessageKind::Information, OCResString(IDS_EXPORT_COMPLETE, FileTargetStrings::Module()).str());
}

void CFileCt::OnConvertToAnimation()
{
    // Runs on the active document through the base class, unlike the file commands, because the
    // conversion changes the document itself.
    RunOnActiveDocument(Kernel::CPtr<CCmd>(new CConvertToAnimationCmd));
}

void CFileCt::OnUpdateConvertToAnimation(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    // A document that is already animated has nothing to convert, so the item is disabled for it
    // as well as when no document is open.
    pCmdUI->Enable(document && !document->IsAnimated());
}
