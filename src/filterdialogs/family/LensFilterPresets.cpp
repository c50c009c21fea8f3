/*
 * Holds the preset filter colours and finds the list position of a given one.
 */
#include "src/filterdialogs/family/LensFilterPresets.h"

#include <algorithm>

namespace {
// With 243, 144, 0 the result is 0x0090F3: 0xF3 for red, 0x90 above it, and a zero top byte.
constexpr DWORD LfRgb(DWORD r, DWORD g, DWORD b) { return r | (g << 8) | (b << 16); }
} // namespace

std::span<const LensFilterPreset> LensFilterPresets()
{
    static const LensFilterPreset presets[] = {
        {16333, LfRgb(243, 144, 0)},  {16334, LfRgb(243, 184, 10)}, {16335, LfRgb(0, 101, 255)},
        {16336, LfRgb(0, 157, 255)},  {16337, LfRgb(30, 73, 150)},  {16339, LfRgb(248, 45, 58)},
        {16340, LfRgb(254, 239, 59)}, {16341, LfRgb(251, 142, 59)}, {16338, LfRgb(94, 38, 18)},
    };
    return presets;
}

int FindLensFilterPreset(DWORD colour)
{
    const auto presets = LensFilterPresets();
    // The mask drops the top byte, which is zero in the presets, so a colour with bits set there
    // still matches.
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [colour](const LensFilterPreset& p) { return p.colour == (colour & 0xFFFFFF); });
    return found == presets.end() ? -1 : int(found - presets.begin());
}
