/*
 * Gives the New Image dialog's texts their ids and declares the accessor for the module that holds
 * them.
 */
#pragma once
// The New Image dialog's resource module.
#include "platform/common/ResString.h"

namespace NewImageStrings {
// The ids run from 64580 to 64594, each with one row in Module's table. They must stay distinct,
// and a new id needs its own row there.
constexpr UINT IDS_RGB = 64580;
constexpr UINT IDS_GREYSCALE = 64581;
constexpr UINT IDS_8_BITS = 64582;
constexpr UINT IDS_16_BITS = 64583;
constexpr UINT IDS_WHITE = 64584;
constexpr UINT IDS_BACKGROUND_COLOUR = 64585;
constexpr UINT IDS_TRANSPARENT = 64586;
constexpr UINT IDS_PER_INCH = 64587;
constexpr UINT IDS_PER_CM = 64588;
constexpr UINT IDS_ADD_CATEGORY = 64589;
constexpr UINT IDS_DELETE_CATEGORY = 64590;
constexpr UINT IDS_EDIT_CATEGORY = 64591;
constexpr UINT IDS_ADD_SIZE = 64592;
constexpr UINT IDS_DELETE_SIZE = 64593;
constexpr UINT IDS_EDIT_SIZE = 64594;

const OCResourceModule* Module();
} // namespace NewImageStrings
