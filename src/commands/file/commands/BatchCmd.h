#pragma once
// CBatchCmd: File > Batch: every picture file of a folder (regular files, not hidden) is
// opened, optionally has a macro played on it, is optionally resized or resampled, and is saved
// in its own format or converted through an export filter into a destination folder (or beside
// itself) under a name from the output template, then closed. No file is overwritten: an output
// whose name is taken (an input, an output before, a file already there) takes a numbered name. The files it
// opens stay out of the recent-file list. Escape stops the batch before the
// next file; so does a macro that is cancelled or pauses (its document stays open). None of the
// batch's values is stored or copied; without them a replayed step processes nothing.
#include "src/commands/edit/macro/MacroCmds.h"
#include "src/importexport/filenames/BatchConvertFileNameFormat.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/undo/core/Cmd.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

// What the batch dialog gives the command.
struct BatchSettings {
    std::filesystem::path sourceFolder;
    std::filesystem::path destinationFolder; // empty: beside each source file
    bool convert = false;       // export through the options' filter, else save in the own format
    ExportOptions exportOptions;
    bool resize = false;
    double width = 0, height = 0;
    double resolution = 0;      // dpi; with width and height 0 a resample to this resolution
    int units = 7;
    bool keepProportions = true;
    int resampleMethod = 2;
    // Names each output (the extension is the file's or the export filter's); no tokens: the
    // file's own name.
    CBatchConvertFileNameFormat nameFormat;
    bool runMacro = false;
    std::shared_ptr<const MacroSteps> macro; // played on each file after it opens
};

struct BatchHooks {
    // The batch dialog; false when cancelled.
    std::function<bool(BatchSettings& settings)> dialog;
    // True while the user holds Escape.
    std::function<bool()> escapePressed;
};
BatchHooks& GetBatchHooks();

// The files a batch takes from the folder: regular files only, no hidden ones, in name order.
std::vector<std::filesystem::path> ListBatchFiles(const std::filesystem::path& folder);
// Resizes or resamples the document as the settings ask; false when nothing was asked or the
// resize failed.
bool ResizeForBatch(CTavrinDoc& document, const BatchSettings& settings);

class CBatchCmd : public CCmd {
    DECLARE_SERIAL(CBatchCmd)
public:
    CBatchCmd() = default;
    explicit CBatchCmd(BatchSettings settings) : m_settings(std::move(settings)) {}

    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Cancelled when the dialog is; NothingDone without a source folder; Done otherwise.
    int Do() override;

private:
    // The file written for the document opened from path, the index-th file of the list.
    std::filesystem::path OutputPath(const std::filesystem::path& path, int index) const;
    // The output, or when a file of that name exists (one of the batch's list, one it wrote
    // before, any other), the first free name "stem (n).ext" from n = 2.
    static std::filesystem::path UnusedOutputPath(const std::filesystem::path& output);
    // False when the batch stops here.
    bool ProcessFile(const std::filesystem::path& path, int index);

    BatchSettings m_settings;
};
