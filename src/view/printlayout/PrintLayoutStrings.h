#pragma once
// The print layout view's resource module: the texts of printing a layout.
#include "platform/common/ResString.h"

namespace PrintLayoutStrings {
constexpr unsigned kPrintingDocument = 559;
constexpr unsigned kNoPrinter = 21150;
const OCResourceModule* Module();
} // namespace PrintLayoutStrings
