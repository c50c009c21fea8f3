#pragma once
// The main menu's item captions, keyed by command id, with '&' before each mnemonic and "..."
// after the items that open a dialog.
#include "platform/common/ResString.h"

namespace MainMenuStrings {
const OCResourceModule* Module();
} // namespace MainMenuStrings
