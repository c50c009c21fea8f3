#pragma once
// The docking farm's resource module: the studio tabs' titles and the tab header's menu.
#include "platform/common/ResString.h"

namespace DockStrings {
const OCResourceModule* Module();
} // namespace DockStrings
