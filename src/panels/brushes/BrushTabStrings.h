#pragma once
// The Brushes tab's resource module: its menu commands with their tool tips.
#include "platform/common/ResString.h"

namespace BrushTabStrings {
const OCResourceModule* Module();
// The menu text of a command: its text before the line break.
std::string MenuText(UINT id);
} // namespace BrushTabStrings
