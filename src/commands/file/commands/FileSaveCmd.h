#pragma once
// CFileSaveCmd: File Save or Save As of the active document. Only the CCmd part is stored and
// copied, so a recorded or replayed step always saves plainly. Neither an undo step nor a
// change of the document.
#include "src/undo/core/Cmd.h"

class CFileSaveCmd : public CCmd {
    DECLARE_SERIAL(CFileSaveCmd)
public:
    CFileSaveCmd() = default;
    explicit CFileSaveCmd(bool saveAs) : m_saveAs(saveAs) {}

    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // NothingDone without a document or when the save failed, Cancelled when the user
    // cancelled the name (the document model reports its own errors).
    int Do() override;

    bool IsSaveAs() const { return m_saveAs; }

private:
    bool m_saveAs = false;
};
