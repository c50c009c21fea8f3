#pragma once
// The filter panels' texts: the names of their registry sections.
#include "platform/common/ResString.h"

namespace FilterPanelStrings {
const OCResourceModule* Module();
}
