#pragma once
// The built-in codecs' resource module: the descriptions of their file types.
#include "platform/common/ResString.h"

namespace CodecStrings {
const OCResourceModule* Module();
} // namespace CodecStrings
