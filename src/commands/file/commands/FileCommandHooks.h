#pragma once
// What the file commands ask of the application above them: its document template and
// document windows, and the open dialog. The program installs them at start-up; tests install
// their own. Without them a command that needs one does nothing and answers NothingDone.
// The Colour Management, EXIF Info, Preferences, print and PDF dialogs and HDR Photo Merge's
// dialogs are reached through them.
#include "src/lifecycle/DocumentPrompts.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CDocumentWindows;
class CPublishPDFSettings;
class CTavrinDoc;
class CTavrinDocTemplate;
class ExportOptions;

// What HDR Photo Merge's dialogs ended with: an HDR file to open for tone mapping, or the
// merged picture, or neither when the user cancelled.
struct HdrMergeOutcome {
    std::filesystem::path hdrFile;
    Kernel::CPtr<LockedBitmap> picture;
};

struct FileCommandHooks {
    CTavrinDocTemplate* docTemplate = nullptr;
    CDocumentWindows* windows = nullptr;
    // The files chosen in the open dialog, in the dialog's order; none when it was cancelled.
    std::function<std::vector<std::filesystem::path>()> askOpenFileNames;
    // The save dialog for files of the description (PDF), proposing the name; empty when
    // cancelled.
    std::function<std::filesystem::path(const std::string& filterDescription, const std::filesystem::path& proposed)>
        askExportPath;
    // The save dialog with the types of the request (Export); false when cancelled.
    std::function<bool(const SaveDialogRequest& request, SaveDialogResult& result)> askExportFile;
    // Shows the page in the desktop's web browser; false when none could be started.
    std::function<bool(const std::filesystem::path& page)> openInBrowser;
    // Runs the Colour Management dialog; true when the user stored new settings.
    std::function<bool()> runColourManagement;
    // Shows the EXIF Info dialog for the file.
    std::function<void(const std::filesystem::path& file)> showExifInfo;
    // The main window's scanner: starts acquiring one picture, or lets the user choose the
    // source; false when it cannot (no device).
    std::function<bool()> acquire;
    std::function<bool()> selectSource;
    // The Preferences dialog.
    std::function<void()> runPreferences;
    // The print studio on the current printer, laying out the files, or the open documents
    // when none are given.
    std::function<void(const std::vector<std::filesystem::path>& files)> runPrintStudio;
    // HDR Photo Merge's source list and merge dialog.
    std::function<HdrMergeOutcome()> runHdrMerge;
    // The export optimiser over the document, starting from the settings: 100 (Export) with
    // the chosen settings and the encoded picture, 2 when cancelled, -1 without memory.
    std::function<int(CTavrinDoc& document, ExportOptions& options, std::vector<BYTE>& encoded)> runExportOptimizer;
    // The "Publish PDF" sheet over the settings; true on OK.
    std::function<bool(CPublishPDFSettings& settings)> runPublishPdf;
    // Opens a file in the desktop's program for its kind; false when none took it.
    std::function<bool(const std::filesystem::path& file)> openFile;
};

FileCommandHooks& GetFileCommandHooks();
