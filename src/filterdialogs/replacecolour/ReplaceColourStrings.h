#pragma once
// The colour-range dialogs' texts: their registry sections and the Colour Range lists'
// entries that no other library holds.
#include "platform/common/ResString.h"

namespace ReplaceColourStrings {
constexpr UINT IDS_HIGHLIGHTS = 750;
constexpr UINT IDS_MIDTONES = 751;
constexpr UINT IDS_SHADOWS = 752;
constexpr UINT IDS_SAMPLED_COLOURS = 806;
constexpr UINT IDS_BLACK_MATTE = 894;
constexpr UINT IDS_WHITE_MATTE = 895;
const OCResourceModule* Module();
} // namespace ReplaceColourStrings
