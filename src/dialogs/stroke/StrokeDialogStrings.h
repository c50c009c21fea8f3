#pragma once
// The Outline dialog's resource module.
#include "platform/common/ResString.h"

namespace StrokeDialogStrings {
constexpr UINT IDS_FOREGROUND = 1217;
constexpr UINT IDS_BACKGROUND = 246; // the document life cycle's "Background"
constexpr UINT IDS_CUSTOM = 1187;
constexpr UINT IDS_SECTION = 27162; // "Preferences\Outline"

const OCResourceModule* Module();
} // namespace StrokeDialogStrings
