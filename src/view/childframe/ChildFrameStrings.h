#pragma once
// The child frames' resource module: the texts of the document windows.
#include "platform/common/ResString.h"

namespace ChildFrameStrings {
const OCResourceModule* Module();
} // namespace ChildFrameStrings
