#pragma once
// The Edit Fill dialog's resource module: the names of the fill types.
#include "platform/common/ResString.h"

#include <string>

namespace VectorFillStrings {
inline constexpr UINT IDS_SOLID = 1045;
inline constexpr UINT IDS_LINEAR = 390;
inline constexpr UINT IDS_RADIAL = 391;
inline constexpr UINT IDS_CONICAL = 392;
inline constexpr UINT IDS_SQUARE = 393;
// In the combo's order, which is the fill types' order.
inline constexpr UINT kTypeNames[] = {IDS_SOLID, IDS_LINEAR, IDS_RADIAL, IDS_CONICAL, IDS_SQUARE};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace VectorFillStrings
