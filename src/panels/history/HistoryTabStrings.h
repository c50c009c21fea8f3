#pragma once
// The History tab's resource module: its first entry and the captions of its steps.
#include "platform/common/ResString.h"

constexpr UINT IDS_HISTORY_ROOT = 162;
constexpr UINT IDS_PERFORMING_UNDO_STEPS = 671;
constexpr UINT IDS_PERFORMING_REDO_STEPS = 672;

namespace HistoryTabStrings {
const OCResourceModule* Module();
} // namespace HistoryTabStrings
