#pragma once
// The check boxes of the pan and zoom tools' option bars.
#include "platform/win/WinTypes.h"

constexpr UINT ID_PAN_SCROLL_ALL_WINDOWS = 12461;
constexpr UINT ID_ZOOM_RESIZE_WINDOWS_TO_FIT = 12337;
constexpr UINT ID_ZOOM_ALL_WINDOWS = 12462;
