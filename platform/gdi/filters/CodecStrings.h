#pragma once
// The built-in codecs' resource module: the descriptions of their file types and why a file
// could not be read or written.
#include "platform/common/ResString.h"

namespace CodecStrings {
const OCResourceModule* Module();
} // namespace CodecStrings
