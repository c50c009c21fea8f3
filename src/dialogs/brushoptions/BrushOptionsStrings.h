#pragma once
// The brush options dialogs' resource module: the page titles, the controller names and the
// picture brush's cell orders.
#include "platform/common/ResString.h"

namespace BrushOptionsStrings {
constexpr UINT IDS_SHAPE = 910;
constexpr UINT IDS_SIZE = 911;
constexpr UINT IDS_SPACING = 912;
constexpr UINT IDS_COLOUR = 913;
constexpr UINT IDS_TEXTURE = 915;
constexpr UINT IDS_OPACITY = 978;
constexpr UINT IDS_MISC = 1149;
// The controller names in the order of their values, from None to Fade.
constexpr UINT kControllerNames[] = {226, 16287, 859, 279, 914};
// The picture brush's cell orders: "Sequentially", "Randomly", "By Direction".
constexpr UINT kOrderNames[] = {220, 221, 222};

const OCResourceModule* Module();
// A text of this module or, for "None", of the settings' module.
std::string Text(UINT id);
} // namespace BrushOptionsStrings
