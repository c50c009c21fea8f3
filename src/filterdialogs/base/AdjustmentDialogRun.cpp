/*
 * Opens the adjustment dialog that belongs to a kind of parameters and lets it edit an object the
 * document is rendering. RunAdjustmentDialog looks the dialog up and passes it to
 * RunAdjustmentDialogWith, which supplies a temporary layer holding a copy of the parameters.
 * RunAdjustmentDialogOn edits the caller's object directly instead. Both ways meet in RunOnTarget,
 * which sets the dialog up and runs it.
 */
#include "src/filterdialogs/base/AdjustmentDialogRun.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filters/FilterFactory.h"

namespace {

// The dialog of the kind as the filter factory makes it; null when the kind has none.
std::unique_ptr<CAdjustmentFilterDlg> MakeAdjustmentDialog(int type)
{
    const CRuntimeClass* dialogClass = GetFilterFactory().GetDialogClass(type);
    if (!dialogClass) return nullptr;
    std::unique_ptr<CObject> made(dialogClass->CreateObject());
    // Ownership is given up only after the cast succeeds, so an object of another class is still
    // deleted by made.
    auto* dialog = dynamic_cast<CAdjustmentFilterDlg*>(made.get());
    if (!dialog) return nullptr;
    made.release();
    return std::unique_ptr<CAdjustmentFilterDlg>(dialog);
}

// Everything is set before DoModal because the modal loop and the dialog's initialisation already
// use it.
bool RunOnTarget(CAdjustmentFilterDlg& dialog, CTavrinDoc& document, CFilterParams& target, QWidget* view)
{
    dialog.SetTarget(&target);
    dialog.SetInitialVisible(false);
    dialog.m_document = &document;
    dialog.m_view = view;
    dialog.m_useEditBitmap = true;
    return dialog.DoModal() == IDOK;
}

} // namespace

AdjustmentDialogOutcome RunAdjustmentDialog(CTavrinDoc& document, const CFilterParams& params, QWidget* view)
{
    const std::unique_ptr<CAdjustmentFilterDlg> dialog = MakeAdjustmentDialog(params.GetType());
    return dialog ? RunAdjustmentDialogWith(*dialog, document, params, view) : AdjustmentDialogOutcome{};
}

AdjustmentDialogOutcome RunAdjustmentDialogWith(CAdjustmentFilterDlg& dialog, CTavrinDoc& document,
                                                const CFilterParams& params, QWidget* view)
{
    auto preview = std::make_unique<CAdjustmentLayer>();
    preview->SetDocument(&document);
    // The layer gets a clone, so the caller's parameters stay unchanged whatever the user does.
    preview->SetParams(params.Clone());
    CFilterParams* target = preview->GetParams();
    document.SetTempLayer(preview.get());
    const bool accepted = RunOnTarget(dialog, document, *target, view);
    // The document was given a bare pointer to the layer, so it has to let go before preview is
    // destroyed at the end of this function.
    document.SetTempLayer(nullptr);
    AdjustmentDialogOutcome outcome;
    if (accepted) {
        outcome.accepted = true;
        // Cloned again because target belongs to the temporary layer and goes with it.
        outcome.params = target->Clone();
    }
    return outcome;
}

// False stands for both a cancelled dialog and a kind without one. No temporary layer is set here,
// so the target must outlive the call.
bool RunAdjustmentDialogOn(CTavrinDoc& document, CFilterParams& target, QWidget* view)
{
    const std::unique_ptr<CAdjustmentFilterDlg> dialog = MakeAdjustmentDialog(target.GetType());
    return dialog && RunOnTarget(*dialog, document, target, view);
}
