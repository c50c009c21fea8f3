#pragma once
// File > Publish as PDF: the "Publish PDF" sheet, then the file chosen in the save dialog,
// then the active document as a one-page PDF through CPublishPDF, opened afterwards when the
// sheet asked for a preview. A file that cannot be written shows "Error" and leaves any
// earlier file there as it was; the document is never changed.
#include "src/undo/core/Cmd.h"

class CPublishPDFCmd : public CCmd {
    DECLARE_SERIAL(CPublishPDFCmd)
public:
    // "Publish PDF".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Done; NothingDone without a document or when the file cannot be written; Cancelled when
    // the sheet or the save dialog was.
    int Do() override;
};
