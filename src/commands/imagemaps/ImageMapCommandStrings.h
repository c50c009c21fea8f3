#pragma once
// The image-map commands' resource module and the ids of its texts.
#include "platform/common/ResString.h"

namespace ImageMapCommandStrings {
constexpr UINT IDS_NEW_IMAGE_MAP = 477;
constexpr UINT IDS_EDIT_IMAGE_MAP = 478;
constexpr UINT IDS_DELETE_IMAGE_MAP = 479;
constexpr UINT IDS_RESIZE_IMAGE_MAP = 16383;
constexpr UINT IDS_MOVE_IMAGE_MAP = 61224;

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace ImageMapCommandStrings
