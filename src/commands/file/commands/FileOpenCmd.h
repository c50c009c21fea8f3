#pragma once
// CFileOpenCmd: File Open. Without a path it asks for files and opens each one through a
// command of its own in a session of its own, showing the progress and remembering the folder.
// With a path it opens that file; a file whose format cannot be written back is copied into a
// fresh document that keeps the file's path and title, and the one first opened closes.
// Neither an undo step nor a change of a document; each opened file records as one step.
#include "src/commands/base/ParamCmd.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Opens each file through open, in order, one step of a "Reading Files" progress a file.
void OpenEachFile(const std::vector<std::filesystem::path>& paths,
                  const std::function<void(const std::filesystem::path&)>& open);

class CFileOpenCmd : public CParamCmd<CFileOpenCmd> {
    DECLARE_SERIAL(CFileOpenCmd)
public:
    CFileOpenCmd();
    explicit CFileOpenCmd(std::string path);

    // The path.
    static const CParamSchema<CFileOpenCmd>& Schema();
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // The file dialog and one open step per chosen file; false when nothing was chosen.
    bool EditParams() override;
    int Do() override;

    const std::string& GetPath() const { return m_path; }
    // The file opened goes into the recent-file list unless told otherwise (a batch's files).
    void KeepOutOfRecentFiles() { m_remember = false; }

private:
    // The opened document as a fresh, modified, foreign document; Done, or NothingDone when
    // none could be made.
    int CopyIntoFreshDocument(CTavrinDoc& opened) const;

    std::string m_path;
    bool m_remember = true; // not stored
};
