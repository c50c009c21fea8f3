#pragma once
// The Lens Filter dialog's preset filter colours (packed RGB, red in the low byte) and the
// string ids of their names, in the order its list shows them.
#include "platform/win/WinTypes.h"

#include <span>

struct LensFilterPreset {
    UINT name;
    DWORD colour;
};

std::span<const LensFilterPreset> LensFilterPresets();
// The list position of the preset of that colour; -1 for a colour of no preset (Custom).
int FindLensFilterPreset(DWORD colour);
