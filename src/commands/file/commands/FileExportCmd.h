#pragma once
// CFileExportCmd: writes the active document through an export filter. Mode 0 exports: to the
// path it is given with its options, or, interactive, with the last export filter and its
// remembered options to a file chosen in the save dialog. Mode 1 previews in the web browser:
// a JPEG (an animation: the animation filter) and a page showing it, in private temporary
// files. Neither an undo step nor a change of the document; stored steps carry no parameters.
#include "src/importexport/filters/ExportOptions.h"
#include "src/undo/core/Cmd.h"

#include <filesystem>
#include <string>

class CFileExportCmd : public CCmd {
    DECLARE_SERIAL(CFileExportCmd)
public:
    enum Mode { Export = 0, PreviewInBrowser = 1 };

    explicit CFileExportCmd(int mode = Export) : m_mode(mode) {}
    // The export to a given path with given options, not interactive.
    CFileExportCmd(std::filesystem::path path, const ExportOptions& options);

    // Nothing at all is stored: a loaded step has the creation defaults.
    void Serialize(CArchive&) override {}
    // The CCmd part and the options.
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Done; NothingDone without a document, filter or file written; Cancelled when a dialog or
    // the overwrite question was.
    int Do() override;

    void SetPath(std::filesystem::path path) { m_path = std::move(path); }
    const ExportOptions& GetOptions() const { return m_options; }

private:
    int ExportToFile(CTavrinDoc& document, const std::filesystem::path& path, const ExportOptions& options);
    int ExportInteractively(CTavrinDoc& document);
    int PreviewInBrowserNow(CTavrinDoc& document);

    int m_mode = Export;
    std::string m_folder;
    std::filesystem::path m_path;
    ExportOptions m_options;
};
