/*
 * Writes the active document through an export filter in one of three ways: to a given path,
 * through the optimiser and save dialog, or as a temporary picture for the browser. Do picks the
 * way from the mode, the interactive flag and the path. The three meet in ExportToFile, except for
 * a still picture the optimiser has already encoded, which is written from those bytes. The folder
 * and options of an export stay in the command, so a later run that is not interactive and has no
 * path can write to the same folder. Overwrite questions come before the writing they concern.
 */
#include "src/commands/file/commands/FileExportCmd.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/ImageInfo.h"
#include "src/commands/file/commands/PrivateTempFiles.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/docexport/DocumentExport.h"
#include "src/importexport/docexport/SliceExport.h"
#include "src/importexport/docexport/WebExport.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "platform/common/ResString.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/SaveFileTypes.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/util/progress/TavrinProgress.h"

#include <QString>

#include <algorithm>
#include <fstream>
#include <system_error>

IMPLEMENT_SERIAL(CFileExportCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

bool AskExportQuestion(const std::string& question)
{
    // Without a template or prompts the answer is no, so an export that needs consent is cancelled
    // rather than overwriting unasked.
    const CTavrinDocTemplate* docTemplate = GetFileCommandHooks().docTemplate;
    IDocumentPrompts* prompts = docTemplate ? docTemplate->GetPrompts() : nullptr;
    return prompts && prompts->AskYesNo(question);
}

// An existing PNG of several frames is only replaced by a single picture when the user agrees.
bool MayOverwritePng(const std::filesystem::path& path)
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    std::error_code error;
    // The target's extension decides whether it counts as a PNG. A missing or empty file has
    // nothing to lose, so no question is asked; the checks run in this order because the size is
    // only meaningful for a file that exists.
    if (manager.GetGuidFromExtn(path.extension().string()) != OndixGDI::GUID_FilterPNG ||
        !std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0)
        return true;
    OndixGDI::ImageInfo info;
    // A file whose information cannot be read counts as a single picture and is replaced without a
    // question.
    if (!manager.GetInfo(path, info) || info.StoredFrames() <= 1) return true;
    const std::string format = FileCommandStrings::Text(FileCommandStrings::IDS_ANIMATED_PNG);
    return AskExportQuestion(OCFormatString(format.c_str(), path.filename().string().c_str()).str());
}

// Slice files and the web page already there are replaced only when the user agrees, asked
// once for all.
bool MayOverwriteSlices(const std::vector<std::filesystem::path>& files)
{
    std::string existing;
    std::error_code error;
    // Puts the break before each path but the first, so two existing files give "a\nb" with no
    // trailing line.
    for (const std::filesystem::path& file : files)
        if (std::filesystem::exists(file, error)) existing += (existing.empty() ? "" : "\n") + file.string();
    if (existing.empty()) return true;
    const std::string format = FileCommandStrings::Text(FileCommandStrings::IDS_SLICES_EXIST);
    return AskExportQuestion(OCFormatString(format.c_str(), existing.c_str()).str());
}

// The page that shows the exported picture beside it.
bool WritePreviewPage(const std::filesystem::path& page, const std::filesystem::path& picture, const std::string& title)
{
    std::ofstream file(page, std::ios::trunc);
    // The title is the document's name, which may hold characters that are markup.
    const std::string escapedTitle = QString::fromStdString(title).toHtmlEscaped().toStdString();
    // The picture is named without its folder, so the browser finds it only when the page lies in
    // the same folder.
    file << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << escapedTitle << "</title></head>\n"
         << "<body><img src=\"" << picture.filename().string() << "\" alt=\"\"></body></html>\n";
    return bool(file);
}

// What the export optimiser ends with.
constexpr int kOptimizerExport = 100;
// Results other than this and kOptimizerExport are treated as a cancel.
constexpr int kOptimizerNoMemory = -1;

} // namespace

CFileExportCmd::CFileExportCmd(std::filesystem::path path, const ExportOptions& options)
    : m_path(std::move(path)), m_options(options)
{
    // Keeps Do from taking the dialog route, which it checks before it looks at the path.
    SetInteractive(false);
}

void CFileExportCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // The path and folder are left out on purpose of the copy: options alone give it no place to
    // write to.
    if (const auto* source = dynamic_cast<const CFileExportCmd*>(&other)) m_options = source->m_options;
}

std::string CFileExportCmd::GetDescription(int) const { return FileCommandStrings::Text(FileCommandStrings::IDS_EXPORT); }

int CFileExportCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // Tested before the interactive flag, so a preview never opens the export dialogs.
    if (m_mode == PreviewInBrowser) return PreviewInBrowserNow(*document);
    if (IsInteractive()) return m_mode == Export ? ExportInteractively(*document) : CmdResult::NothingDone;
    if (!m_path.empty()) return ExportToFile(*document, m_path, m_options);
    // A replayed copy knows no target: nothing the user did not choose is written.
    if (m_folder.empty()) return CmdResult::NothingDone;
    // The stem drops the last extension only: "trip.v2.png" gives "trip.v2". A document without a
    // path uses its title instead.
    const std::filesystem::path name = document->GetPathName().stem();
    return ExportToFile(*document, std::filesystem::path(m_folder) / (name.empty() ? document->GetTitle() : name.string()),
                        m_options);
}

int CFileExportCmd::ExportToFile(CTavrinDoc& document, const std::filesystem::path& path, const ExportOptions& options)
{
    // Stored before the overwrite question, so the folder and options are kept even when the
    // export is then cancelled.
    m_folder = path.parent_path().string();
    m_options = options;
    // One side that is zero or negative is enough to replace both: options of 0 by 300 for an 800
    // by 600 document become 800 by 600.
    if (m_options.GetSize().cx <= 0 || m_options.GetSize().cy <= 0) m_options.SetSize(document.GetSize());
    if (!MayOverwritePng(path)) return CmdResult::Cancelled;
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    CProgressScope busy(FileCommandStrings::Text(FileCommandStrings::IDS_EXPORTING_PICTURE));
    // Loaded from the document's own file at the time of writing, so options that were remembered
    // or reset need not carry it.
    manager.LoadMetaData(document.GetPathName(), m_options);
    return ExportDocument(manager, path, m_options, document) ? CmdResult::Done : CmdResult::NothingDone;
}

int CFileExportCmd::ExportInteractively(CTavrinDoc& document)
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    const FileCommandHooks& hooks = GetFileCommandHooks();
    // Both dialogs are required up front, so the user is not taken through the optimiser only to
    // find that no save dialog follows.
    if (!hooks.askExportFile || !hooks.runExportOptimizer) return CmdResult::NothingDone;
    // The optimiser starts from the format last exported to, with its remembered settings.
    const bool animated = document.IsAnimated();
    ExportOptions options;
    options.filterGuid = manager.GetLastExportFilter(animated);
    // The remembered settings come first; the document's size and metadata are then set over them
    // for this export.
    manager.LoadExportOptions(options, options.filterGuid);
    options.SetSize(document.GetSize());
    manager.LoadMetaData(document.GetPathName(), options);
    std::vector<BYTE> encoded;
    const int chosenInOptimizer = hooks.runExportOptimizer(document, options, encoded);
    if (chosenInOptimizer == kOptimizerNoMemory) {
        OCShowMessage(OCMessageKind::Error, OCResString(IDS_INSUFFICIENT_MEMORY, ImportExportStrings::Module()).str());
        return CmdResult::NothingDone;
    }
    if (chosenInOptimizer != kOptimizerExport) return CmdResult::Cancelled;
    // Loaded again because the optimiser may have changed the options, its filter included, since
    // the first load.
    manager.LoadMetaData(document.GetPathName(), options);
    // The choice is remembered here, before the save dialog, so it stays the next starting format
    // even if that dialog is cancelled. Animated and still documents are passed apart by the flag.
    manager.SetLastExportFilter(options.filterGuid, animated);
    const OndixGDI::Filter* filter = manager.ExportFilterFromGuid(options.filterGuid);
    // A still format without encoded bytes leaves nothing to write. An animation may come without
    // them, since an empty buffer later sends it through ExportToFile.
    if (!filter || (!filter->IsAnimation() && encoded.empty())) return CmdResult::NothingDone;
    // An animation is written frame by frame at export.
    if (filter->IsAnimation()) encoded.clear();

    // The save dialog offers every format, the optimiser's selected; a typed extension of
    // another format exports in that format with its remembered settings instead.
    SaveDialogRequest request;
    request.title = FileCommandStrings::Text(FileCommandStrings::IDS_EXPORT);
    request.types = ExportFileTypes(document.GetPathName().extension().string());
    request.initialType = TypeOfFilter(request.types, options.filterGuid);
    // A negative index means that the optimiser's format is not among the offered types; the index
    // is used below to pick the default extension, so it must be valid.
    if (request.initialType < 0) return CmdResult::NothingDone;
    request.proposedName = document.GetPathName().stem();
    if (request.proposedName.empty()) request.proposedName = document.GetTitle();
    request.proposedName += request.types[size_t(request.initialType)].DefaultExtension();
    SaveDialogResult chosen;
    if (!hooks.askExportFile(request, chosen) || chosen.path.empty()) return CmdResult::Cancelled;
    const GUID guid = ChosenFilter(request, chosen);
    if (guid != options.filterGuid) {
        if (!manager.ExportFilterFromGuid(guid)) return CmdResult::NothingDone;
        manager.SetLastExportFilter(guid, animated);
        // Only the size outlives the change of format. The rest of the old format's options is
        // dropped, and the slice cuts are worked out again from the document for that size.
        const CSize size = options.GetSize();
        options = ExportOptions();
        manager.LoadExportOptions(options, guid);
        options.filterGuid = guid;
        options.SetSize(size);
        GetExportSliceCuts(options.rowCuts, options.columnCuts, size, document);
        // These bytes are in the old format. Clearing them also leads to ExportToFile, which loads
        // the metadata that the reset options lost.
        encoded.clear();
    }

    // Collects the files written next to the chosen one. The chosen path itself is not added here;
    // for a PNG, MayOverwritePng asks about it later.
    std::vector<std::filesystem::path> besides;
    for (const ExportSlice& slice : GetExportSlices(options.rowCuts, options.columnCuts, options.GetSize(), chosen.path))
        besides.push_back(slice.file);
    if (HasExportWebPage(options.GetSize(), document)) besides.push_back(ExportWebPagePath(chosen.path));
    if (!MayOverwriteSlices(besides)) return CmdResult::Cancelled;
    if (encoded.empty()) return ExportToFile(document, chosen.path, options);
    // A still picture is written as the optimiser encoded it.
    if (!MayOverwritePng(chosen.path)) return CmdResult::Cancelled;
    // This route bypasses ExportToFile, so the folder and options are stored here as well.
    m_folder = chosen.path.parent_path().string();
    m_options = options;
    CProgressScope busy(FileCommandStrings::Text(FileCommandStrings::IDS_EXPORTING_PICTURE));
    return ExportEncodedDocument(manager, chosen.path, encoded, options, document) ? CmdResult::Done
                                                                                 : CmdResult::NothingDone;
}

int CFileExportCmd::PreviewInBrowserNow(CTavrinDoc& document)
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    // The filter is fixed by whether the document is animated; the format last exported to plays
    // no part and is not changed.
    const GUID guid = document.IsAnimated() ? OndixGDI::GUID_FilterGIF : OndixGDI::GUID_FilterJPEG;
    const OndixGDI::Filter* filter = manager.ExportFilterFromGuid(guid);
    if (!filter) return CmdResult::NothingDone;
    ExportOptions options;
    manager.LoadExportOptions(options, guid);
    options.filterGuid = guid;

    CPrivateTempFiles& files = GetBrowserPreviewFiles();
    files.Remove(); // the last preview's files
    const std::filesystem::path picture = files.Create(filter->GetDefaultExtension());
    const std::filesystem::path page = files.Create("htm");
    std::error_code error;
    // The order matters: both names must exist before the export, and the page is written only
    // once the picture has been exported.
    const bool prepared = !picture.empty() && !page.empty() &&
                          ExportToFile(document, picture, options) == CmdResult::Done &&
                          std::filesystem::file_size(picture, error) > 0 && WritePreviewPage(page, picture, document.GetTitle());
    const auto& open = GetFileCommandHooks().openInBrowser;
    if (!prepared || !open) {
        OCShowMessage(OCMessageKind::Error, FileCommandStrings::Text(FileCommandStrings::IDS_PREVIEW_FAILED));
        return CmdResult::NothingDone;
    }
    // The opener reports its own failure.
    return open(page) ? CmdResult::Done : CmdResult::NothingDone;
}
