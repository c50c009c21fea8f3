#pragma once
// The Depth of Field panel's texts: its registry section and the focus types.
#include "platform/common/ResString.h"

namespace FocusPanelStrings {
const OCResourceModule* Module();
}
