#pragma once
// The start-up wizard's texts.
#include "platform/common/ResString.h"

namespace StartupWizardStrings {
constexpr UINT IDS_NEW_IMAGE = 942;            // "Start New Image"
constexpr UINT IDS_NEW_ANIMATION = 1779;       // "Start New Animation"
constexpr UINT IDS_HDR_MERGE = 1781;           // "HDR Photo Merge"
constexpr UINT IDS_OPEN_ORGANIZER = 1782;      // "Open Lumivex Organizer"
constexpr UINT IDS_DEFAULT_PROFILE = 16622;    // "<Default Profile>"
constexpr UINT IDS_CURRENT_PROFILE = 16623;    // "<Current Profile>"

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace StartupWizardStrings
