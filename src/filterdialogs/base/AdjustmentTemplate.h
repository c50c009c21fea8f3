#pragma once
// The controls every adjustment dialog's template has: OK, Cancel, Help, Pan, Zoom, restore
// defaults and the Preview check box, as a column from a point (dialog units).
#include "platform/ui/dialog/DialogTemplate.h"

#include <vector>

void AppendAdjustmentCommonItems(std::vector<DlgItemTemplate>& items, int left, int bottom);

// A slider-and-edit pair's row: label, edit and slider.
struct PairRowTemplate {
    UINT editId;
    UINT sliderId;
    const char* label;
    UINT labelId = 0xFFFF;
};
// The pairs' rows one below the other from a top edge, a step apart; answers the top edge
// below the last.
int AppendPairRows(std::vector<DlgItemTemplate>& items, const std::vector<PairRowTemplate>& rows, int top, int step);
// The pairs' rows and the common controls; the dialog is at least 95 units high.
void InstallPairsDialogTemplate(UINT templateId, const char* caption, std::vector<DlgItemTemplate> items,
                                const std::vector<PairRowTemplate>& rows, int top, int step);
