#pragma once
// The Animation tab's resource module: the status texts and tooltips of its buttons, boxes and
// menu entries (id = command id, tooltip after the line break) and the frame cells' label.
#include "platform/common/ResString.h"

namespace AnimationTabStrings {
enum : UINT {
    IDS_FRAME_LABEL = 833,
};

const OCResourceModule* Module();
} // namespace AnimationTabStrings
