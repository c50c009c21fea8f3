/*
 * Numbers that name the option bar's controls in the message map and the tool's fill list;
 * several, such as 4209, also key the warp string table.
 */
#pragma once
// Control ids of the warp tools' option bar.
#include "platform/win/WinTypes.h"

constexpr UINT ID_WARP_LABEL_OPACITY = 988;
constexpr UINT ID_WARP_OPACITY = 1961;
constexpr UINT ID_WARP_LABEL_PERCENT = 1450;
constexpr UINT ID_WARP_LABEL_BRUSH = 1451;
constexpr UINT ID_WARP_TIP_PREVIEW = 1820;
constexpr UINT ID_WARP_LABEL_SIZE = 4212;
constexpr UINT ID_WARP_SIZE = 4208;
constexpr UINT ID_WARP_LABEL_QUALITY = 1435;
constexpr UINT ID_WARP_QUALITY = 4209;
constexpr UINT ID_WARP_REFINE = 1962;
