#pragma once
// CalculationsCmd: blends a channel of a source (a layer or a document's merged picture) into
// the active layer through a Calculations adjustment layer and keeps the result in the
// layer's pixels, as one undo step. Run interactively, it first shows the Calculations dialog
// while a temporary such layer previews the choice over the active layer.
#include "src/undo/core/Cmd.h"

#include <functional>
#include <memory>

class CFilterParams;

class CalculationsCmd : public CCmd {
    DECLARE_SERIAL(CalculationsCmd)
public:
    CalculationsCmd();
    ~CalculationsCmd() override;

    // The parameters are not part of the stored form: a stored command keeps its flags only.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    // NothingDone without a document, an active layer or parameters; Cancelled when the dialog
    // is (or no dialog is installed).
    int Do() override;

    // The dialog as the dialogs library installs it: edits the parameters in place while the
    // document previews them; false when cancelled.
    static std::function<bool(CTavrinDoc& document, CFilterParams& params)>& Dialog();

    // The Calculations parameters; null until the dialog chose them.
    std::unique_ptr<CFilterParams> m_params;

private:
    int ChooseParams(CTavrinDoc& document);
};
