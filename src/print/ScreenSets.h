#pragma once
// Halftone screen sets: a name with a screen angle (degrees) and frequency (lines an inch) for
// each plate, in plate order cyan, yellow, magenta, black. The registries keep them in section
// "Screens", a value a set: the four angles, then the four frequencies, separated by commas.
// The installation's sets are read-only; "Custom" is the one the user edits, kept per user.
#include <array>
#include <string>
#include <vector>

class OCRegistry;

struct ScreenSet {
    std::string name;
    std::array<double, 4> angles{};
    std::array<double, 4> frequencies{};

    bool operator==(const ScreenSet&) const = default;
};

inline constexpr const char* kCustomScreenSet = "Custom";
inline constexpr const char* kScreensSection = "Screens";

// The first eight numbers of the text; a missing one, or a token that is no number, is 0.
ScreenSet ParseScreenSet(const std::string& name, const std::string& text);
// "%f," for the first seven values and "%f" for the last: the angles, then the frequencies.
std::string FormatScreenSet(const ScreenSet& set);
// The installation's sets in its order of names, then the user's own; a set the user also has
// takes the user's values. A value with an empty name is skipped.
std::vector<ScreenSet> ReadScreenSets(const OCRegistry* machine, const OCRegistry* user);
// Keeps the set's values under "Custom" in the user's registry.
bool WriteCustomScreenSet(OCRegistry& user, const ScreenSet& set);
