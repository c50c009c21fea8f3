#pragma once
// The description of a filter panel as tables: its template, registry section and controls,
// the parameter field each control sets (by property name) and how each change asks for a
// preview. CTablePanel builds and runs a panel from it.
#include "platform/win/WinTypes.h"

#include <span>

enum class PanelPreview { Immediate, Deferred };
// When the slider handler stores: only when a value differs from the parameters, or on every
// notification; StepsOnly stores always but asks only for stepped moves and a released thumb;
// ScrolledOnly stores only the pair whose slider moved, on every notification.
enum class PanelSliderStore { IfChanged, Always, StepsOnly, ScrolledOnly };
// How a pair shows its field: as stored, × 100 (stored = shown ÷ 100), as percent (stored =
// shown × 0.01) or a 0..255 level as 0..100 (÷ 2.55, rounded both ways).
enum class PanelScale { None, Hundred, Percent, Level255 };
enum class PanelResize { None, Pairs, All };

struct PanelSegment {
    double first, last, step;
};

struct PanelPair {
    UINT editId = 0;
    UINT sliderId = 0;
    const char* label = "";
    const char* field = "";
    double low = 0, high = 100, step = 1;
    int decimals = 0;
    std::span<const PanelSegment> segments = {}; // used instead of low..high when given
    PanelScale scale = PanelScale::None;
    bool rounded = false;  // a whole-number field takes the nearest whole number
    bool textKept = false; // a typed text stays as typed until the edit loses the focus
    UINT labelId = 0xFFFF;
};

struct PanelChoice {
    enum Kind { Radios, List, Check };
    Kind kind = Radios;
    const char* label = ""; // the group's or list's label; a check box's text
    const char* field = "";
    UINT ids[3] = {};        // the radio buttons; the list or check box in ids[0]
    const char* texts[4] = {}; // the buttons' or list items' texts (an item's data is its index)
    PanelPreview preview = PanelPreview::Immediate;
    UINT enables[3] = {};    // a check box's dependants, enabled while it is checked
};

// The angle edit 2105 with the round angle control 1348 in placeholder 1037.
struct PanelAngle {
    const char* field = nullptr;
};

// The canvas tool that sets the filter's origin: the panel binds it to its parameters and
// makes it current, and a button below the controls makes it current again.
struct PanelOriginTool {
    UINT toolId = 0; // 0: none
    UINT buttonId = 0;
};

// A colour well (static 1653) and the eight-way direction control (111, in placeholder 2104),
// each bound to one field.
struct PanelColourWell {
    const char* field = nullptr;
};
struct PanelDirection {
    const char* field = nullptr;
};
// A pattern swatch (static 1659) bound to one map field: a click chooses the pattern.
struct PanelPatternSwatch {
    const char* field = nullptr;
};

struct PanelLayout {
    UINT templateId = 0;
    int width = 206, height = 12; // dialog units
    UINT sectionId = UINT(-1);
    const char* sectionText = nullptr;
    bool restoresPane = false;
    bool hasDefault = true;
    PanelResize resize = PanelResize::All;
    std::span<const PanelPair> pairs = {};
    PanelPreview sliderPreview = PanelPreview::Immediate;
    PanelSliderStore sliderStore = PanelSliderStore::IfChanged;
    std::span<const PanelChoice> choices = {};
    PanelAngle angle = {};
    bool ownsOkCancel = false; // Enter and Escape in the panel do not reach the host
    PanelOriginTool originTool = {};
    PanelColourWell colourWell = {};
    PanelDirection direction = {};
    PanelPatternSwatch pattern = {};
};
