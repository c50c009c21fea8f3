#pragma once
// String-table ids of the active bitmap pane's tools.
#include "platform/common/ResString.h"

namespace PaneStrings {
constexpr UINT ZoomToolStatus = 511;
constexpr UINT PanToolStatus = 512;

// The module that holds these texts.
const OCResourceModule* Module();
} // namespace PaneStrings
