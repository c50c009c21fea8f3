#pragma once
// The alpha-channel commands' names in the History and Macros tabs.
#include "platform/common/ResString.h"

#include <string>

namespace ChannelCommandStrings {
enum : UINT {
    IDS_NEW_CHANNEL = 61239,
    IDS_SET_CHANNEL_PROPERTIES = 61240,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace ChannelCommandStrings
