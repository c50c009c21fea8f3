/*
 * Names the string ids that the adjustment dialogs use and declares Module, which gives access to
 * the resource table. Functions such as AdjustmentChannelNames return these ids rather than texts.
 */
#pragma once
// The adjustment dialogs' resource module.
#include "platform/common/ResString.h"

namespace FilterDialogStrings {
constexpr UINT IDS_MASK = 476;
constexpr UINT IDS_RGB = 587;
constexpr UINT IDS_DEPTH_MAP = 787;
constexpr UINT IDS_CMYK = 826;
// These four do not run in CMYK order: the id after cyan is yellow, not magenta. Name each
// constant instead of adding a channel index to the first.
constexpr UINT IDS_CYAN = 1183;
constexpr UINT IDS_YELLOW = 1184;
constexpr UINT IDS_MAGENTA = 1185;
constexpr UINT IDS_BLACK = 1186;
constexpr UINT IDS_GENERATING_HISTOGRAM = 2623;
// The order here is red, blue, green, so IDS_RED + 1 is blue. A red, green, blue channel index
// cannot be added to IDS_RED, and grey does not follow directly either.
constexpr UINT IDS_RED = 16272;
constexpr UINT IDS_BLUE = 16273;
constexpr UINT IDS_GREEN = 16274;
constexpr UINT IDS_GREY = 16276;
constexpr UINT IDS_FILTER_MASK = 16575;
constexpr UINT IDS_ALPHA = 61238;
// Registry sections where the dialogs keep their places.
constexpr UINT IDS_SECTION_LEVELS = 16590;
constexpr UINT IDS_SECTION_HSL = 16591;
constexpr UINT IDS_SECTION_BRIGHTNESS_CONTRAST = 16592;
constexpr UINT IDS_SECTION_POSTERIZE = 16593;
constexpr UINT IDS_SECTION_THRESHOLD = 16594;
constexpr UINT IDS_SECTION_LENS_FILTER = 16595;
constexpr UINT IDS_SECTION_CURVES = 16596;
constexpr UINT IDS_SECTION_COLOUR_BALANCE = 16597;
constexpr UINT IDS_SECTION_SELECTIVE_COLOUR = 16620;
constexpr UINT IDS_SECTION_CHANNEL_MIXER = 16621;
constexpr UINT IDS_SECTION_CALCULATIONS = 16624;
constexpr UINT IDS_SECTION_BLACK_AND_WHITE_FILM = 16625;
constexpr UINT IDS_SECTION_GRADIENT_MAP = 16626;
constexpr UINT IDS_TRANSPARENCY = 861;
constexpr UINT IDS_MERGED = 877;
// Selective Colour's ranges: reds to magentas, then whites, neutrals and blacks.
constexpr UINT IDS_REDS = 731;
constexpr UINT IDS_WHITES = 742;

// The pointer refers to one shared object, which callers must not delete.
const OCResourceModule* Module();
} // namespace FilterDialogStrings
