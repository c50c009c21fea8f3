#pragma once
// The Replace Colour dialog's texts: its registry section.
#include "platform/common/ResString.h"

namespace ReplaceColourStrings {
const OCResourceModule* Module();
}
