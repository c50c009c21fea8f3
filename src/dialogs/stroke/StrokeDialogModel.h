#pragma once
// The Outline dialog without its window: the stroke's parameters and the rules between them.
#include "platform/win/WinTypes.h"

struct CStrokeDialogModel {
    static constexpr int kBehindBlendMode = 17;
    static constexpr int kClearBlendMode = 18;
    // The colour combo's entries.
    static constexpr int kForeground = 0;
    static constexpr int kBackground = 1;
    static constexpr int kCustom = 2;

    int width = 1;      // 0 to 500
    int alignment = 0;  // 0 outside, 1 centre, 2 inside
    COLORREF colour = 0; // in: becomes the custom colour; out: the stroke colour
    int blendMode = 0;
    int opacity = 100;
    bool preserveTransparency = false;
    // Off where transparency cannot change: Behind and Clear are not offered and the box is off.
    bool paintModesAllowed = true;
    int channel = -1;
    int colourMode = 0;
    COLORREF customColour = 0;

    // Behind and Clear neither preserve transparency nor let it be chosen.
    bool IsPreserveEnabled() const { return paintModesAllowed && !ClearsTransparency(); }
    bool ShownPreserve() const { return !ClearsTransparency() && preserveTransparency; }
    bool ClearsTransparency() const { return blendMode == kBehindBlendMode || blendMode == kClearBlendMode; }
    // The colour a combo entry stands for.
    COLORREF ColourOf(int source, COLORREF foreground, COLORREF background) const
    {
        return source == kForeground ? foreground : source == kBackground ? background : customColour;
    }
};
