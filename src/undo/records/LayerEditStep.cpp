#include "src/undo/records/LayerEditStep.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"

void RecordLayerEditStep(Kernel::CPtr<CCmd>& step, CTavrinDoc& document, CLayer& layer, const CLayer& copy,
                         const std::string& name, bool commit)
{
    LumivexCmdStack* stack = GetCommandStack(&document);
    if (!stack) return;
    const int target = document.GetEditTarget();
    const int group = document.GetSelectedFilterGroup();
    if (step && stack->CanUndo() && stack->GetUndo(0) == step.get()) {
        const bool paged = !step->GetPagedOutFile().empty();
        if (!paged || step->ReloadUndoItems()) {
            if (auto* record = dynamic_cast<CUndoDiff*>(step->GetUndoEvent(0))) {
                record->RecordFromCopy(&layer, copy, target, group, nullptr);
                if (paged) step->PageOutUndoItems();
                return;
            }
        }
    }
    if (!commit) return;
    Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&document, UndoType::Diff);
    if (!record) return;
    record->RecordFromCopy(&layer, copy, target, group, nullptr);
    Kernel::CPtr<CCmd> made(new DummyCmd(record.get(), name));
    made->SetDocument(&document);
    // Only the step holds the record, so that the session may page it out.
    record = nullptr;
    // Without a session name the step is the command itself, which later records find on the stack.
    CmdSession(&document).Execute(made);
    step = made;
}
