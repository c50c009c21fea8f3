#pragma once
// Control ids of the retouching tools' option bars.
#include "platform/win/WinTypes.h"

constexpr UINT ID_RETOUCH_LABEL_SIZE = 4212;
constexpr UINT ID_RETOUCH_SIZE = 4208;
// The patch tool's combine buttons.
constexpr UINT ID_PATCH_NEW = 12601;
constexpr UINT ID_PATCH_ADD = 12602;
constexpr UINT ID_PATCH_SUBTRACT = 12603;
constexpr UINT ID_PATCH_INTERSECT = 12604;
