/*
 * Rounds a size to the next multiple of its band's step, so 12 goes up to 15 and 100 goes down to
 * 95.
 */
#include "src/tools/brush/BrushSizeSteps.h"

int NextBrushSizeUp(int s)
{
    if (s < 10) return s + 1;
    if (s < 100) return (s / 5 + 1) * 5;
    if (s < 250) return (s / 10 + 1) * 10;
    if (s < 500) return (s / 25 + 1) * 25;
    return (s / 50 + 1) * 50;
}

int NextBrushSizeDown(int s)
{
    if (s > 500) return ((s - 1) / 50) * 50;
    if (s > 250) return ((s - 1) / 25) * 25;
    if (s > 100) return ((s - 1) / 10) * 10;
    if (s > 10) return ((s - 1) / 5) * 5;
    return s - 1;
}
