#pragma once
// Runs the adjustment dialog that the filter factory names for a kind of parameters over a
// document: the document shows the adjustment through a temporary adjustment layer on the
// active layer while the dialog is open, and the layer goes when it closes.
#include <memory>

class CFilterParams;
class CTavrinDoc;
class QWidget;

struct AdjustmentDialogOutcome {
    bool accepted = false;
    std::unique_ptr<CFilterParams> params; // after OK: the parameters chosen
};

// Not accepted when the kind has no adjustment dialog. The view keeps its input while the
// dialog is open.
AdjustmentDialogOutcome RunAdjustmentDialog(CTavrinDoc& document, const CFilterParams& params, QWidget* view);
