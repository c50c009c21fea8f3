#pragma once
// CCloseDocumentCmd: File > Close. Offers the active document for saving when it has changed,
// closes it with its windows and refreshes the Documents tab. Neither an undo step nor a
// change of the document; it runs without a document session, since the document goes.
#include "src/undo/core/Cmd.h"

class CCloseDocumentCmd : public CCmd {
    DECLARE_SERIAL(CCloseDocumentCmd)
public:
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    // Done; NothingDone without a document or windows; Cancelled when the user cancelled the
    // save question or a wanted save failed (the document stays open).
    int Do() override;
};
