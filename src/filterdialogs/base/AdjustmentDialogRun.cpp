#include "src/filterdialogs/base/AdjustmentDialogRun.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filters/FilterFactory.h"

AdjustmentDialogOutcome RunAdjustmentDialog(CTavrinDoc& document, const CFilterParams& params, QWidget* view)
{
    const CRuntimeClass* dialogClass = GetFilterFactory().GetDialogClass(params.GetType());
    if (!dialogClass) return {};
    std::unique_ptr<CObject> made(dialogClass->CreateObject());
    auto* dialog = dynamic_cast<CAdjustmentFilterDlg*>(made.get());
    if (!dialog) return {};
    return RunAdjustmentDialogWith(*dialog, document, params, view);
}

AdjustmentDialogOutcome RunAdjustmentDialogWith(CAdjustmentFilterDlg& dialog, CTavrinDoc& document,
                                                const CFilterParams& params, QWidget* view)
{
    auto preview = std::make_unique<CAdjustmentLayer>();
    preview->SetDocument(&document);
    preview->SetParams(params.Clone());
    CFilterParams* target = preview->GetParams();
    document.SetTempLayer(preview.get());

    dialog.SetTarget(target);
    dialog.SetInitialVisible(false);
    dialog.m_document = &document;
    dialog.m_view = view;
    dialog.m_useEditBitmap = true;
    const int result = dialog.DoModal();

    document.SetTempLayer(nullptr);
    AdjustmentDialogOutcome outcome;
    if (result == IDOK) {
        outcome.accepted = true;
        outcome.params = target->Clone();
    }
    return outcome;
}
