#pragma once
// The units' resource module: the abbreviations and names of the units.
#include "platform/common/ResString.h"

namespace UnitStrings {
const OCResourceModule* Module();
} // namespace UnitStrings
