#pragma once
// The preference pages' resource module: the Studio page's caption and its controls' texts.
#include "platform/common/ResString.h"

namespace PreferencePageStrings {
const OCResourceModule* Module();
} // namespace PreferencePageStrings
