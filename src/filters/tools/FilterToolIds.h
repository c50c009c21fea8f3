#pragma once
// Command ids of the filter panels' mouse tools (also the string ids of their prompts).
#include "platform/win/WinTypes.h"

constexpr UINT ID_TOOL_LENS_FLARE_ORIGIN = 12938;
constexpr UINT ID_TOOL_RIPPLE_ORIGIN = 12937;
constexpr UINT ID_TOOL_RADIAL_BLUR_ORIGIN = 12936;
constexpr UINT ID_TOOL_ZOOM_BLUR_ORIGIN = 12935;
constexpr UINT ID_TOOL_DEPTH_OF_FIELD = 12932;
constexpr UINT ID_TOOL_LIGHTING = 12933;
constexpr UINT ID_TOOL_COLOUR_RANGE_PICKER = 12931;
