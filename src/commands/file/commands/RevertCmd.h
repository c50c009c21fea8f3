#pragma once
// CRevertCmd: throws away the changes of a document and reads its file again, after asking
// when interactive. An unsaved, vanished or unchanged document is left alone. Neither an undo
// step nor a change of the document.
#include "src/undo/core/Cmd.h"

class CRevertCmd : public CCmd {
    DECLARE_SERIAL(CRevertCmd)
public:
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    bool CanUndo() const override { return false; }
    bool HasEditableParams() const override { return true; }
    // Done, also when there was nothing to revert; Cancelled when the question was declined;
    // NothingDone when the file could not be read again (reported), the document then stays
    // marked modified.
    int Do() override;
};
