/*
 * Runs one set of changes over the files of a folder and writes each result under a name not yet
 * in use. Do() takes the settings, from the dialog when interactive, lists the files once and
 * handles them in order. For each file ProcessFile opens a document, plays the macro, resizes,
 * picks the output path, saves or exports, and closes the window again. The order counts: the
 * export takes its size from the document after the macro and the resize. A file that cannot be
 * opened is passed over, while Escape or a stopped macro ends the run.
 */
#include "src/commands/file/commands/BatchCmd.h"

#include "platform/win/MulDiv.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "platform/common/ResString.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/FileExportCmd.h"
#include "src/commands/file/commands/FileOpenCmd.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/settings/Preferences.h"
#include "src/util/Helpers.h"
#include "src/view/childframe/DocumentWindows.h"

#include <algorithm>
#include <system_error>

IMPLEMENT_SERIAL(CBatchCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kBatchPixelUnit = 7;

} // namespace

BatchHooks& GetBatchHooks()
{
    static BatchHooks hooks;
    return hooks;
}

std::vector<std::filesystem::path> ListBatchFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    // The error-code forms are used so that a missing or unreadable folder gives an empty list
    // instead of an exception.
    std::error_code error;
    // Only regular files: a pipe or device would block the open, a dangling link cannot be read.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code typeError;
        // Names that begin with a dot are left out along with whatever is not a regular file.
        if (name.empty() || name.front() == '.' || !entry->is_regular_file(typeError)) continue;
        files.push_back(entry->path());
    }
    // Directory order is unspecified; sorting makes the index that goes into the output names
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool ResizeForBatch(CTavrinDoc& document, const BatchSettings& settings)
{
    // Both sides must be set; with either at 0 the size is ignored and only a resolution can still
    // cause a change.
    const bool toSize = settings.resize && settings.width != 0 && settings.height != 0;
    if (!toSize && settings.resolution == 0) return false;
    const CSize size = document.GetSize();
    // Going from resolution 100 to 300 gives a factor of 3, so 600 x 400 pixels become 1800 x
    // 1200. The result is in pixels, hence kBatchPixelUnit below in place of the settings' unit.
    const double scale = toSize ? 0.0 : settings.resolution / document.GetResolution();
    // Without a size: the same print size at the new resolution.
    CImageSizeCmd command(toSize ? CSize(int(settings.width), int(settings.height))
                                 : CSize(RoundToInt(size.cx * scale), RoundToInt(size.cy * scale)),
                          settings.resolution > 0 ? settings.resolution : -1.0, toSize ? settings.units : kBatchPixelUnit);
    // To fit 400 x 300 into 200 x 200, the full height would need a width of 400 x 200 / 300 =
    // 267. As 200 is less, the width leads and the height becomes 150.
    command.m_keepAspect = toSize && settings.keepProportions;
    // With proportions kept the result fits inside width x height.
    command.m_widthLeads = toSize && int(settings.width) < MulDiv(size.cx, int(settings.height), size.cy);
    command.m_method = settings.resampleMethod;
    command.SetInteractive(false);
    command.SetDocument(&document);
    return command.Do() == CmdResult::Done;
}

// The menu entry's tooltip.
std::string CBatchCmd::GetDescription(int) const { return FileCommandStrings::CommandTooltip(ID_FILE_BATCH); }

int CBatchCmd::Do()
{
    if (IsInteractive()) {
        const auto& dialog = GetBatchHooks().dialog;
        // The dialog offers the resampling method of the last batch and remembers the one chosen.
        m_settings.resampleMethod = GetPreferences().GetBatchResampleMethod();
        // Without an installed dialog an interactive batch counts as cancelled. Either way the
        // stored resampling method stays unchanged.
        if (!dialog || !dialog(m_settings)) return CmdResult::Cancelled;
        GetPreferences().SetBatchResampleMethod(m_settings.resampleMethod);
    }
    if (m_settings.sourceFolder.empty()) return CmdResult::NothingDone;
    // A destination folder that does not exist yet is made (a failure shows as files not written).
    std::error_code error;
    if (!m_settings.destinationFolder.empty()) std::filesystem::create_directories(m_settings.destinationFolder, error);
    const auto& escape = GetBatchHooks().escapePressed;
    if (escape) escape(); // an earlier press does not count
    // Listed before anything is written, so outputs placed in the source folder are not processed
    // again in this run.
    const std::vector<std::filesystem::path> files = ListBatchFiles(m_settings.sourceFolder);
    for (size_t index = 0; index < files.size(); ++index) {
        if (escape && escape()) break;
        // False means stop the whole batch, not that one file failed. Files passed over still use
        // up their index, and a run cut short still returns Done.
        if (!ProcessFile(files[index], int(index))) break;
    }
    return CmdResult::Done;
}

std::filesystem::path CBatchCmd::OutputPath(const std::filesystem::path& path, int index) const
{
    const std::string name = m_settings.nameFormat.BuildName({path.stem().string(), index});
    // An empty built name keeps the source's own file name. With no destination either, this is
    // the source path itself, which UnusedOutputPath then changes: "a.png" becomes "a (2).png".
    if (name.empty()) return m_settings.destinationFolder.empty() ? path : m_settings.destinationFolder / path.filename();
    // A named output without a destination goes beside its source, never to the root folder.
    const std::filesystem::path folder = m_settings.destinationFolder.empty() ? path.parent_path() : m_settings.destinationFolder;
    return folder / (name + path.extension().string());
}

std::filesystem::path CBatchCmd::UnusedOutputPath(const std::filesystem::path& output)
{
    // The batch's inputs, the outputs it wrote and every other file there exist: none is written over.
    const auto taken = [](const std::filesystem::path& candidate) {
        std::error_code error;
        return std::filesystem::exists(candidate, error);
    };
    if (!taken(output)) return output;
    const std::string stem = output.stem().string(), extension = output.extension().string();
    // Counts from 2, as the plain name stands for the first: with "a.png" and "a (2).png" present
    // the result is "a (3).png".
    for (int n = 2;; ++n) {
        const std::filesystem::path candidate = output.parent_path() / (stem + " (" + std::to_string(n) + ")" + extension);
        if (!taken(candidate)) return candidate;
    }
}

bool CBatchCmd::ProcessFile(const std::filesystem::path& path, int index)
{
    CFileOpenCmd open(path.string());
    open.SetInteractive(false);
    open.KeepOutOfRecentFiles();
    CDocumentWindows* windows = GetFileCommandHooks().windows;
    CTavrinDocTemplate* docTemplate = GetFileCommandHooks().docTemplate;
    // The hooks are tested before open.Do(), so nothing is opened that could not be saved and
    // closed later. True lets the batch go on to the next file.
    if (!windows || !docTemplate || open.Do() != CmdResult::Done) return true;
    // The opened document is picked up as the active one, so nothing may activate another window
    // between the open and these calls.
    CChildFrame* frame = windows->GetActiveFrame();
    CTavrinDoc* document = windows->GetActiveDocument();
    if (!frame || !document) return true;
    if (m_settings.runMacro && m_settings.macro) {
        CPlayMacroCmd play(m_settings.macro.get(), nullptr);
        play.SetDocument(document);
        const int played = play.Do();
        // Returns before the save and the close, so the document stays open as the macro left it.
        if (played == CmdResult::Cancelled || played == CmdResult::MacroPause) return false;
    }
    ResizeForBatch(*document, m_settings);

    const OndixGDI::Filter* filter =
        m_settings.convert ? CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(m_settings.exportOptions.filterGuid)
                           : nullptr;
    std::filesystem::path output = OutputPath(document->GetPathName(), index);
    // The new extension must be set before the search for an unused name, or the check would be
    // made on a file name that is not the one written.
    if (filter) output.replace_extension(filter->GetDefaultExtension());
    output = UnusedOutputPath(output);
    if (m_settings.convert) {
        // With conversion chosen but no filter found for the id, nothing is written; the document
        // is still closed.
        if (filter) {
            // A copy, so that this document's size does not end up in the settings for the next
            // file.
            ExportOptions options = m_settings.exportOptions;
            options.SetSize(document->GetSize());
            CFileExportCmd(output, options).Do();
        }
    } else if (document->IsNativeFormat()) {
        document->SetPathName(output);
        CDocumentFile(*document, *docTemplate).DoSave(output, false);
    } else {
        CDocumentFile(*document, *docTemplate).ExportToSourceFormat(output);
    }
    // Cleared before the close so that the macro's and the resize's changes no longer count as
    // unsaved.
    document->SetModifiedFlag(false);
    frame->close();
    return true;
}
