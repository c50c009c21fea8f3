#pragma once
// The Adjustments tab's fifteen entries, in the tab's order: the parameter object each entry
// starts from, the string id of its name, its icon in the tab's icon strip and whether it
// expands to the adjustments gallery's presets of its kind. Built on first use, never changed.
#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

class CFilterParams;

struct DefaultAdjustment {
    std::unique_ptr<CFilterParams> params;
    UINT nameId;
    int icon;
    bool hasPresets;
};

const std::vector<DefaultAdjustment>& DefaultAdjustments();
