#pragma once
// The channel list of the Levels and Curves dialogs: the string ids of its entries for the
// document's edit target and colour mode (0 RGB, 1 CMYK, 3 greyscale). A mask of any kind
// lists itself alone; other colour modes list nothing.
#include "platform/win/WinTypes.h"

#include <vector>

std::vector<UINT> AdjustmentChannelNames(int editTarget, int colourMode);
