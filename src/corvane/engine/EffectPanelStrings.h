#pragma once
// Texts of the effect panels' names and choices (the fader table's effect rows and the CSO panel).
#include "platform/common/ResString.h"

namespace OndixCorvane {

// Texts of radio buttons that have no string of their own elsewhere, and the enhance list's.
constexpr UINT IDS_EDGE_LOWER = 3190, IDS_EDGE_UPPER = 3191, IDS_MODE_HORIZONTAL = 3192, IDS_MODE_VERTICAL = 3193,
               IDS_CURVE_FOLLOW = 3194, IDS_CURVE_STATIC = 3195;
constexpr UINT IDS_ENHANCE_HIGH = 3161, IDS_MEDIUM = 3162, IDS_ENHANCE_LOW = 3163, IDS_ENHANCE_OFF = 3164;

void InstallEffectPanelStrings(OCStringTable& table);

} // namespace OndixCorvane
