#pragma once
// The Brushes tab's resource module: its menu commands with their tool tips.
#include "platform/common/ResString.h"

namespace BrushTabStrings {
// The picture gallery's own entries (the others are the gallery's texts).
constexpr UINT IDS_OPEN_MASTER_IMAGE = 27171;
constexpr UINT IDS_IMPORT = 27172;

const OCResourceModule* Module();
// The menu text of a command or text id: the text before the line break.
std::string MenuText(UINT id);
} // namespace BrushTabStrings
