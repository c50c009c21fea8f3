#pragma once
// CFileNewCmd: File New with its creation parameters. Interactive, it asks through the New
// Image dialog for size, resolution, background and animation, keeping its own colour mode and
// depth; then it makes the document in a window. Neither an undo step nor a change of a
// document.
#include "src/document/params/DocParams.h"
#include "src/undo/core/Cmd.h"

class CFileNewCmd : public CCmd {
    DECLARE_SERIAL(CFileNewCmd)
public:
    CFileNewCmd() = default;
    explicit CFileNewCmd(const CDocParams& params) : m_params(params) {}

    // Schema 10, the CCmd part, the parameters in their own form.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    bool HasEditableParams() const override { return true; }
    bool EditParams() override;
    // Cancelled when the dialog was; NothingDone when no document could be made.
    int Do() override;

    const CDocParams& GetParams() const { return m_params; }

private:
    CDocParams m_params;
};
