#pragma once
// The controls every adjustment dialog's template has: OK, Cancel, Help, Pan, Zoom, restore
// defaults and the Preview check box, as a column from a point (dialog units).
#include "platform/ui/dialog/DialogTemplate.h"

#include <vector>

void AppendAdjustmentCommonItems(std::vector<DlgItemTemplate>& items, int left, int bottom);
