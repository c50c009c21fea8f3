/*
 * Plain index and flag arithmetic, without window or document.
 */
#include "src/panels/animation/FrameStripRules.h"

int FrameStrip::ClickMode(bool shift, bool ctrl, bool frameSelected)
{
    if (shift) return 3;
    if (ctrl) return frameSelected ? 2 : 1;
    return 0;
}

int FrameStrip::DropIndex(int from, int target, int side)
{
    if (side == 0 || target < 0) return -1;
    int to = side == 2 ? target + 1 : target;
    if (from == to || (from < to && to == from + 1)) return -1;
    // Taking the frame out moves later ones down: frame 1 dropped after frame 3 gives 4, then 3.
    if (from < to) --to;
    return to;
}
