#pragma once
// CSetTextLayerPropertiesCmd: one command of the text engine applied to a text selection, as
// an undo step. The step is kept by a text-edit record that runs the engine command backwards;
// consecutive typing merges into the step before.
#include "src/undo/core/Cmd.h"

namespace Prosel {
class CCmdWithSelection;
}
class CUndoTextEdit;

class CSetTextLayerPropertiesCmd : public CCmd {
public:
    CSetTextLayerPropertiesCmd() = default;
    // Undoable 0: the change is made but neither offered for undo nor counted as a change.
    CSetTextLayerPropertiesCmd(Prosel::CCmdWithSelection* command, bool undoable);
    ~CSetTextLayerPropertiesCmd() override;

    std::string GetDescription(int) const override;
    bool IsEdit() const override { return m_undoable; }
    bool CanUndo() const override { return m_undoable; }
    bool IsRecordable() const override { return false; }
    bool CanMerge(const OCCmd& later) const override;
    void Merge(OCCmd& later) override;
    int Do() override;

private:
    Kernel::CPtr<Prosel::CCmdWithSelection> m_command;
    bool m_undoable = true;
    Kernel::CPtr<CUndoTextEdit> m_record;
};
