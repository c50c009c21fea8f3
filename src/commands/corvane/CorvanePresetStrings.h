#pragma once
// The photo-workspace presets' resource module: the sessions' names and the profile files of
// the Quenvel session, in the program's numbering.
#include "platform/common/ResString.h"

namespace CorvanePresetStrings {
const OCResourceModule* Module();
} // namespace CorvanePresetStrings
