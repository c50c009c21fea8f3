#pragma once
// The Layer Effects dialog's resource module: the list names of the three-dimensional
// effect's sub-pages.
#include "platform/common/ResString.h"

namespace LayerEffectsStrings {
constexpr UINT IDS_3D_BUMP_MAP = 719;
constexpr UINT IDS_2D_BUMP_MAP = 729;
constexpr UINT IDS_3D_PATTERN_MAP = 720;
constexpr UINT IDS_2D_PATTERN_MAP = 723;
constexpr UINT IDS_REFLECTION_MAP = 61219;
constexpr UINT IDS_TRANSPARENCY = 472;
constexpr UINT IDS_3D_LIGHTING = 718;
constexpr UINT IDS_FUNCTION = 737;
constexpr UINT IDS_ADVANCED = 738;

const OCResourceModule* Module();
} // namespace LayerEffectsStrings
