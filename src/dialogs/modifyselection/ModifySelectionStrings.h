/*
 * Numbers the dialogs' texts from 64600 to 64605, the keys under which Module() holds each string.
 */
#pragma once
// The modify-selection dialogs' resource module.
#include "platform/common/ResString.h"

namespace ModifySelectionStrings {
constexpr UINT IDS_MARQUEE = 64600;
constexpr UINT IDS_OVERLAY = 64601;
constexpr UINT IDS_GREYSCALE = 64602;
constexpr UINT IDS_BLACK_MATTE = 64603;
constexpr UINT IDS_WHITE_MATTE = 64604;
constexpr UINT IDS_SECTION = 64605;

const OCResourceModule* Module();
} // namespace ModifySelectionStrings
