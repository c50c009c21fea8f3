/*
 * Picks the channel list in two steps: the edit target decides first, and the colour mode counts
 * only when the target is none of the four values that list a single entry.
 */
#include "src/filterdialogs/base/ChannelNames.h"

#include "src/filterdialogs/base/FilterDialogStrings.h"

std::vector<UINT> AdjustmentChannelNames(int editTarget, int colourMode)
{
    using namespace FilterDialogStrings;
    switch (editTarget) {
    case -5: return {IDS_ALPHA};
    case -4: return {IDS_FILTER_MASK};
    case -3: return {IDS_DEPTH_MAP};
    case -2: return {IDS_MASK};
    default: break;
    }
    switch (colourMode) {
    case 0: return {IDS_RGB, IDS_RED, IDS_GREEN, IDS_BLUE};
    case 1: return {IDS_CMYK, IDS_CYAN, IDS_MAGENTA, IDS_YELLOW, IDS_BLACK};
    case 3: return {IDS_GREY};
    default: return {};
    }
}
