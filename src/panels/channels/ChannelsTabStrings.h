#pragma once
// The Channels tab's resource module: channel names, the eye's tip and the tab's texts, in
// the program's numbering.
#include "platform/common/ResString.h"

#include <string>

namespace ChannelsTabStrings {
enum : UINT {
    IDS_RGB = 19321, IDS_RED = 19322, IDS_GREEN = 19323, IDS_BLUE = 19324, IDS_CMYK = 19325, IDS_CYAN = 19326,
    IDS_MAGENTA = 19327, IDS_YELLOW = 19328, IDS_BLACK = 19329, IDS_GREY = 19330, IDS_TIP_HIDE_SHOW_CHANNEL = 19331,
};

const OCResourceModule* Module();
std::string Text(UINT id);
} // namespace ChannelsTabStrings
