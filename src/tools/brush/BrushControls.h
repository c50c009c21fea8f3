#pragma once
// The controls of the brush tools' option bars (their rows are in the main frame's control
// table) and the commands the bar takes from shortcuts and tablet controls.
#include "platform/win/WinTypes.h"

constexpr UINT ID_BRUSH_BLEND_MODE = 1946;
constexpr UINT ID_BRUSH_OPACITY = 1944;
constexpr UINT ID_BRUSH_FLOW = 1945;
constexpr UINT ID_BRUSH_SIZE = 4208;
constexpr UINT ID_BRUSH_AIRBRUSH = 4213;
constexpr UINT ID_BRUSH_USE_ALL_LAYERS = 1947;
constexpr UINT ID_BRUSH_STYLUS_SIZE = 4216;
constexpr UINT ID_BRUSH_STYLUS_OPACITY = 4217;
constexpr UINT ID_CLONE_ALIGNED = 1158;
constexpr UINT ID_PATTERN_ALIGNED = 1833;
constexpr UINT ID_TONE_RANGE = 1712;
constexpr UINT ID_TONE_EXPOSURE = 1713;
constexpr UINT ID_ERASER_HARD_EDGE = 2185;
constexpr UINT ID_BRUSH_TIP_PREVIEW = 1820;
constexpr UINT ID_PATTERN_SWATCH = 1659;
constexpr UINT ID_SCRATCH_USE_PATTERN = 1989;
constexpr UINT ID_SCRATCH_PATTERN_SWATCH = 1877;

// Labels and the gap.
constexpr UINT ID_LABEL_OPACITY = 988;
constexpr UINT ID_LABEL_PERCENT = 1450;
constexpr UINT ID_LABEL_BRUSH = 1451;
constexpr UINT ID_LABEL_SIZE = 4212;
constexpr UINT ID_LABEL_FLOW = 1139;
constexpr UINT ID_LABEL_PATTERN = 4214;
constexpr UINT ID_LABEL_TONES = 4219;
constexpr UINT ID_LABEL_EXPOSURE = 1463;
constexpr UINT ID_LABEL_MODE = 1462;
constexpr UINT ID_BRUSH_BAR_GAP = 4444;

// The background eraser's own controls.
constexpr UINT ID_LABEL_TOLERANCE = 1441;
constexpr UINT ID_BGERASER_TOLERANCE = 4220;
constexpr UINT ID_LABEL_LIMITS = 1466;
constexpr UINT ID_BGERASER_LIMITS = 1966;
constexpr UINT ID_LABEL_SAMPLING = 1467;
constexpr UINT ID_BGERASER_SAMPLING = 1967;
constexpr UINT ID_BGERASER_PROTECT = 1968;

// The replace colour brush's tolerance.
constexpr UINT ID_REPLACE_COLOUR_TOLERANCE = 2020;

// Tablet touch controls: flow and size steps.
constexpr UINT ID_TOUCH_FLOW_UP = 2547;
constexpr UINT ID_TOUCH_FLOW_DOWN = 2548;
constexpr UINT ID_TOUCH_SIZE_UP = 2549;
constexpr UINT ID_TOUCH_SIZE_DOWN = 2550;
