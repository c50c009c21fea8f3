#pragma once
// The display switches of the view the user works in, as the preferences see them. The view
// layer installs a source (CPreferences::SetActiveViewDisplay); the preferences then answer
// with the active view's state and fall back on the stored value when there is no active view
// or the view does not hold that switch.
#include <optional>

enum class ViewDisplaySwitch {
    Rulers,
    Grid,
    PixelGrid,
    Snapping,
    SnapToGrid,
    SnapToGuides,
    SnapToDocument,
};

class IActiveViewDisplay {
public:
    virtual ~IActiveViewDisplay() = default;
    // The active view's state of a switch; nullopt without an active view or when the view
    // keeps no state of its own for that switch.
    virtual std::optional<bool> GetActiveViewSwitch(ViewDisplaySwitch which) const = 0;
};
