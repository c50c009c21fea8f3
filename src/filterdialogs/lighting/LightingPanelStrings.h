#pragma once
// The Lighting panel's texts: its registry section.
#include "platform/common/ResString.h"

namespace LightingPanelStrings {
const OCResourceModule* Module();
}
