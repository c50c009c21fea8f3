#pragma once
// String-table ids of the document view and its frame.
#include "platform/common/ResString.h"

namespace DocViewStrings {
constexpr UINT NewLayer = 239;
constexpr UINT SetSelection = 61225;
// The frame caption's colour modes, depth and editing modes.
constexpr UINT ColourModeRGB = 587;
constexpr UINT ColourModeCMYK = 826;
constexpr UINT ColourModeGreyscale = 444;
constexpr UINT BitsPerChannel = 16509; // "%d Bits/Channel"
constexpr UINT PaintToSelect = 16417;
constexpr UINT EditingMask = 476;
constexpr UINT EditingDepthMap = 787;
constexpr UINT EditingFilterMask = 16575;

// The module that holds these texts.
const OCResourceModule* Module();
} // namespace DocViewStrings
