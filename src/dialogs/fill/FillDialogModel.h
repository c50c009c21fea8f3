#pragma once
// The Fill dialog without its window: what the fill command hands in (type, blend mode,
// opacity, transparency, colours, pattern) and takes back on OK, and the rules between them.
#include "src/util/bitmap/LockedBitmap.h"

struct CFillDialogModel {
    static constexpr int kColourFill = 0;
    static constexpr int kPatternFill = 1;
    static constexpr int kBehindBlendMode = 17;
    // The colour page's choices.
    static constexpr int kForeground = 0;
    static constexpr int kBackground = 1;
    static constexpr int kCustom = 2;

    int fillType = kColourFill;
    int blendMode = 0;
    int opacity = 100;
    bool preserveTransparency = false;
    // Off for a target without transparency: the check box is then disabled.
    bool preserveTransparencyAllowed = true;
    // In: offered as the custom colour; out: the chosen colour.
    COLORREF fillColour = 0xFFFFFF;
    COLORREF foreground = 0;
    COLORREF background = 0;
    // The document's colour mode, which decides the blend modes offered.
    int colourMode = 0;
    // In: the pattern shown; out: the chosen one.
    Kernel::CPtr<LockedBitmap> pattern;

    // Behind never preserves transparency.
    bool IsPreserveTransparencyEnabled() const { return preserveTransparencyAllowed && blendMode != kBehindBlendMode; }
    static bool IsOpacityValid(int value) { return value >= 0 && value <= 100; }
    // The fill colour for a choice of the colour page; the well's colour for Custom.
    COLORREF ChosenColour(int choice, COLORREF wellColour) const
    {
        return choice == kForeground ? foreground : choice == kBackground ? background : wellColour;
    }
};
