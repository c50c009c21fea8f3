#pragma once
// Runs an adjustment dialog over a document: the document shows the adjustment through a
// temporary adjustment layer on the active layer while the dialog is open, and the layer goes
// when it closes.
#include <memory>

class CAdjustmentFilterDlg;
class CFilterParams;
class CTavrinDoc;
class QWidget;

struct AdjustmentDialogOutcome {
    bool accepted = false;
    std::unique_ptr<CFilterParams> params; // after OK: the parameters chosen
};

// The dialog that the filter factory names for the kind of parameters; not accepted when the
// kind has none. The view keeps its input while the dialog is open.
AdjustmentDialogOutcome RunAdjustmentDialog(CTavrinDoc& document, const CFilterParams& params, QWidget* view);
// The dialog given, starting from the parameters.
AdjustmentDialogOutcome RunAdjustmentDialogWith(CAdjustmentFilterDlg& dialog, CTavrinDoc& document,
                                                const CFilterParams& params, QWidget* view);
// The dialog that the filter factory names for the kind of the target, editing the target in
// place: the caller's temporary layer holds it and shows it. True at OK.
bool RunAdjustmentDialogOn(CTavrinDoc& document, CFilterParams& target, QWidget* view);
