#pragma once
// The controls of the selection tools' option bars (their rows are in the main frame's control
// table): combine-mode buttons, feather, anti-alias, the standard selection tool's style and
// size, the magnetic lasso's frequency and contrast, the magic wand's settings and the
// QuickShape selection tool's shape list.
#include "platform/win/WinTypes.h"

// Combine-mode buttons of each bar, in the order New, Add, Subtract, Intersect.
constexpr UINT kLassoCombineButtons[] = {1928, 1929, 1930, 1931};
constexpr UINT kMagneticLassoCombineButtons[] = {1933, 1932, 1934, 1935};
constexpr UINT kMagicWandCombineButtons[] = {1936, 1937, 1938, 1939};
constexpr UINT kSelShapeCombineButtons[] = {1940, 1941, 1942, 1943};
// Further commands every selection bar routes to a combine mode.
constexpr UINT ID_SELECTION_NEW = 1660;
constexpr UINT ID_SELECTION_SUBTRACT = 1549;
constexpr UINT ID_SELECTION_INTERSECT = 1661;

constexpr UINT ID_LABEL_FEATHER = 1438;
constexpr UINT ID_LASSO_FEATHER = 1920;
constexpr UINT ID_LASSO_ANTIALIAS = 1921;
constexpr UINT ID_LASSO_STYLE = 4204;
constexpr UINT ID_LASSO_WIDTH = 1718;
constexpr UINT ID_LABEL_TIMES = 987;
constexpr UINT ID_LASSO_HEIGHT = 4205;
constexpr UINT ID_BAR_GAP = 4444;
constexpr UINT ID_MODIFY_SELECTION = 12706;

// The selection brush's mode buttons and tip preview.
constexpr UINT ID_SELBRUSH_ADD = 2231;
constexpr UINT ID_SELBRUSH_SUBTRACT = 2232;
constexpr UINT ID_SELBRUSH_TIP_PREVIEW = 2663;
// The Smart Selection Brush's grow tolerance, and its smoothness (handled, not on the bar).
constexpr UINT ID_LABEL_GROW_TOLERANCE = 5124;
constexpr UINT ID_GROW_TOLERANCE = 5122;
constexpr UINT ID_SMOOTHNESS = 5121;
// Its border refinement, set-as modes, selection preview and extraction.
constexpr UINT ID_LABEL_BORDER = 5130;
constexpr UINT ID_BORDER_EXTENT = 5131;
constexpr UINT ID_REFINE_BORDER = 5126;
constexpr UINT ID_SET_FOREGROUND = 5133;
constexpr UINT ID_SET_BORDER = 5127;
constexpr UINT ID_SET_BACKGROUND = 5134;
constexpr UINT ID_SELECTION_PREVIEW = 5132;
constexpr UINT ID_EXTRACT = 5128;

constexpr UINT ID_LABEL_FREQUENCY = 867;
constexpr UINT ID_MAGNETIC_FREQUENCY = 4186;
constexpr UINT ID_LABEL_CONTRAST = 886;
constexpr UINT ID_MAGNETIC_CONTRAST = 5116;

constexpr UINT ID_LABEL_WAND_TOLERANCE = 1441;
constexpr UINT ID_WAND_TOLERANCE = 1963;
constexpr UINT ID_WAND_ANTIALIAS = 2024;
constexpr UINT ID_WAND_CONTIGUOUS = 4210;
constexpr UINT ID_WAND_ALL_LAYERS = 4211;

constexpr UINT ID_SELSHAPE_FEATHER = 1922;
constexpr UINT ID_SELSHAPE_ANTIALIAS = 1923;
constexpr UINT ID_SELSHAPE_LIST = 2657;

constexpr UINT ID_MOVE_AUTO_SELECT = 1858;
