#pragma once
// The settings' resource module: the registry's section and value names and the texts held
// beside them (RegistryKeys.h).
#include "platform/common/ResString.h"

namespace SettingsStrings {
const OCResourceModule* Module();
} // namespace SettingsStrings
