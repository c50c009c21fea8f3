#pragma once
// The plug-in filter command's texts, in the program's numbering.
#include "platform/common/ResString.h"

namespace PluginCommandStrings {
enum : UINT {
    IDS_FILTER = 230,
    IDS_APPLYING_FILTER = 358,
};

const OCResourceModule* Module();
} // namespace PluginCommandStrings
