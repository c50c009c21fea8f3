#pragma once
// The pages of the brush options dialog as data: for each page its title, whether the
// attribute list shows a check box for it (and which tip flag that box is), and its controls,
// each bound to one value of the tip.
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class VirUVBrushTip;

// A slider and an edit showing one number of the tip.
struct BrushValueControl {
    UINT slider;
    UINT edit;
    const char* label;
    int minimum;
    int maximum;
    int (*get)(const VirUVBrushTip&);
    void (*set)(VirUVBrushTip&, int);
};

// A combo of the inputs that drive one quantity; with fade, "Fade" is listed last and the fade
// edit is enabled only while it is chosen.
struct BrushControllerControl {
    UINT combo;
    const char* label;
    int quantity;
    bool withFade;
    UINT fadeEdit; // 0: none
    int (*getFade)(const VirUVBrushTip&);
    void (*setFade)(VirUVBrushTip&, int);
};

struct BrushCheckControl {
    UINT id;
    const char* label;
    bool (*get)(const VirUVBrushTip&);
    void (*set)(VirUVBrushTip&, bool);
};

struct BrushOptionPage {
    UINT title; // string id
    bool (*getEnabled)(const VirUVBrushTip&);    // null: no check box in the list
    void (*setEnabled)(VirUVBrushTip&, bool);
    std::vector<BrushValueControl> values;
    std::vector<BrushControllerControl> controllers;
    std::vector<BrushCheckControl> checks;
};

// Size, Spacing, Shape, Opacity, Misc, Colour, Texture.
const std::vector<BrushOptionPage>& BrushOptionPages();

// The fade edits accept 0 to this many steps.
constexpr int kBrushFadeMaximum = 10000;
