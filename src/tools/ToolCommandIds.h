/*
 * Gives the tools, their tool-bar groups, the option-bar buttons and the tool keys the fixed
 * numbers by which the program refers to them. A number travels as a window command, as when a
 * tablet key mapped to 11823 makes the window receive the zoom command, and only the low 16 bits
 * of it are read there, so a new id must stay below 65536. The list is grouped by use and not
 * sorted by value, so a free number has to be looked for in the whole list. The constants have
 * internal linkage, which lets any number of source files include them.
 */
#pragma once
// Command ids of the mouse tools and of the keys that work on the current tool and its
// colours. A command id is also the string-table id of the command's status-bar prompt and,
// after a line break, its tooltip.
#include "platform/win/WinTypes.h"

constexpr UINT ID_TOOL_CROP = 11888;
constexpr UINT ID_TOOL_STRAIGHTEN = 12000;
constexpr UINT ID_TOOL_MOVE = 11837;
constexpr UINT ID_TOOL_DEFORM = 11972;
constexpr UINT ID_TOOL_SELECTION_TRANSFORM = 12504;
constexpr UINT ID_TOOL_MESH = 12047;
// The warp modes do not follow their numbers: pinch is 12027 and punch 12026, and 12025 is not
// used here. Code that turns an id into a mode needs a case for each and cannot subtract the first
// id.
constexpr UINT ID_WARP_ELASTIC = 12023;
constexpr UINT ID_WARP_THICKTHIN = 12024;
constexpr UINT ID_WARP_PINCH = 12027;
constexpr UINT ID_WARP_PUNCH = 12026;
constexpr UINT ID_WARP_TWIRL_CW = 12028;
constexpr UINT ID_WARP_TWIRL_ACW = 12029;
constexpr UINT ID_WARP_RECONSTRUCT = 12030;
constexpr UINT ID_LASSORECTANGLE = 186;
constexpr UINT ID_LASSOELLIPSE = 187;
constexpr UINT ID_TOOL_FREEHAND_LASSO = 12620;
constexpr UINT ID_TOOL_POLYGONAL_LASSO = 12621;
constexpr UINT ID_TOOL_MAGNETIC_LASSO = 12622;
// The selection shapes fill two separate runs, 16291 to 16310 and 16441 to 16445. A range check
// for a shape has to cover both, or the last five are missed.
constexpr UINT ID_QSS_RECT = 16291;
constexpr UINT ID_QSS_ELLIPSE = 16292;
constexpr UINT ID_QSS_BUTTON = 16293;
constexpr UINT ID_QSS_STAR = 16294;
constexpr UINT ID_QSS_DONUT = 16295;
constexpr UINT ID_QSS_POLYGON = 16296;
constexpr UINT ID_QSS_SARROW = 16297;
constexpr UINT ID_QSS_DARROW = 16298;
constexpr UINT ID_QSS_CHEVRON = 16299;
constexpr UINT ID_QSS_MOON = 16300;
constexpr UINT ID_QSS_TEAR = 16301;
constexpr UINT ID_QSS_BADGE = 16302;
constexpr UINT ID_QSS_HEART = 16303;
constexpr UINT ID_QSS_SPIRAL = 16304;
constexpr UINT ID_QSS_PETAL = 16305;
constexpr UINT ID_QSS_ZIGZAG = 16306;
constexpr UINT ID_QSS_WAVE = 16307;
constexpr UINT ID_QSS_GRILL = 16308;
constexpr UINT ID_QSS_SPEECH = 16309;
constexpr UINT ID_QSS_THOUGHT = 16310;
constexpr UINT ID_QSS_LX6SPEECH = 16441;
constexpr UINT ID_QSS_CORNER = 16442;
constexpr UINT ID_QSS_TEE = 16443;
constexpr UINT ID_QSS_TRIANGLE = 16444;
constexpr UINT ID_QSS_CROSS = 16445;
constexpr UINT ID_TOOL_MAGICWAND = 11825;
constexpr UINT ID_TOOL_DROPPER = 11826;
// The adjustment pickers (no tool-bar buttons; dialogs and pages select them).
constexpr UINT ID_TOOL_HSL_DROPPER = 12775;
// The pickers come in two neighbouring pairs, 12775 and 12776 for the droppers and 12691 and 12692
// for the white and black points, with other ids such as 12694 and 12695 close behind the second
// pair.
constexpr UINT ID_TOOL_CURVES_DROPPER = 12776;
constexpr UINT ID_TOOL_WHITE_POINT = 12691;
constexpr UINT ID_TOOL_BLACK_POINT = 12692;
constexpr UINT ID_TOOL_PAINTBRUSH = 11824;
constexpr UINT ID_TOOL_PENCIL = 12503;
constexpr UINT ID_TOOL_CLONE = 11829;
constexpr UINT ID_TOOL_PATTERN_BRUSH = 12631;
constexpr UINT ID_TOOL_PICTUREBRUSH = 204;
constexpr UINT ID_TOOL_BLEMISH_REMOVAL = 12514;
constexpr UINT ID_TOOL_SCRATCH_REMOVER = 12628;
constexpr UINT ID_TOOL_OBJECT_REMOVAL = 12508;
constexpr UINT ID_TOOL_REDEYE = 12624;
constexpr UINT ID_TOOL_SMUDGE = 11819;
constexpr UINT ID_TOOL_BLUR = 12019;
constexpr UINT ID_TOOL_SHARPEN = 12020;
constexpr UINT ID_TOOL_DODGE = 12625;
constexpr UINT ID_TOOL_BURN = 12626;
constexpr UINT ID_TOOL_SPONGE = 12627;
constexpr UINT ID_TOOL_REPLACE_COLOUR_BRUSH = 12406;
constexpr UINT ID_TOOL_ERASER = 11836;
constexpr UINT ID_TOOL_BGERASER = 11840;
constexpr UINT ID_TOOL_MAGICERASER = 12042;
constexpr UINT ID_TOOL_FLOODFILL = 11827;
constexpr UINT ID_TOOL_GRADIENTFILL = 12618;
// These two are separate from ID_TOOL_TEXT, 11821, further down, so a check for the text tool by
// one of the ids does not match the others.
constexpr UINT ID_TEXT0 = 351;
constexpr UINT ID_TEXT1 = 352;
// The text tool's context bar.
constexpr UINT ID_TEXT_BOLD = 12487;
constexpr UINT ID_TEXT_ITALIC = 12488;
constexpr UINT ID_TEXT_UNDERLINE = 12489;
constexpr UINT ID_TEXT_ALIGN_LEFT = 12490;
constexpr UINT ID_TEXT_ALIGN_CENTRE = 12491;
constexpr UINT ID_TEXT_ALIGN_RIGHT = 12492;
constexpr UINT ID_TEXT_ALIGN_JUSTIFY = 12493;
constexpr UINT ID_TEXT_FONT = 12494;
constexpr UINT ID_TEXT_SIZE = 12495;
constexpr UINT ID_TEXT_COLOUR = 12496;
// The anti-alias label and its control lie outside the run of 12487 to 12496 that the other text
// bar items form, so a range over that run does not reach them.
constexpr UINT ID_TEXT_ANTIALIAS_LABEL = 12694;
constexpr UINT ID_TEXT_ANTIALIAS = 12695;
constexpr UINT ID_TEXT_BAR_GAP = 4444;
constexpr UINT ID_TOOL_LINE = 11908;
constexpr UINT ID_TOOL_FREEHAND_LINE = 12615;
constexpr UINT ID_TOOL_CURVE = 12616;
// The drawing shapes are listed in the same order as the selection shapes above, 25 in each list,
// but their numbers are scattered over six runs. There is no fixed distance between the two: the
// rectangle is 446 here and 16291 there, the star 329 and 16294. Going from one to the other takes
// a table of pairs.
constexpr UINT ID_QS_RECT = 446;
constexpr UINT ID_QS_ELLIPSE = 447;
constexpr UINT ID_QS_BUTTON = 328;
constexpr UINT ID_QS_STAR = 329;
constexpr UINT ID_QS_DONUT = 343;
constexpr UINT ID_QS_POLYGON = 344;
constexpr UINT ID_QS_SARROW = 345;
constexpr UINT ID_QS_DARROW = 346;
constexpr UINT ID_QS_CHEVRON = 174;
constexpr UINT ID_QS_MOON = 175;
constexpr UINT ID_QS_TEAR = 176;
constexpr UINT ID_QS_BADGE = 177;
constexpr UINT ID_QS_HEART = 178;
constexpr UINT ID_QS_SPIRAL = 179;
constexpr UINT ID_QS_PETAL = 180;
constexpr UINT ID_QS_ZIGZAG = 181;
constexpr UINT ID_QS_WAVE = 546;
constexpr UINT ID_QS_GRILL = 547;
constexpr UINT ID_QS_SPEECH = 548;
constexpr UINT ID_QS_THOUGHT = 549;
constexpr UINT ID_QS_LX6SPEECH = 5107;
constexpr UINT ID_QS_CORNER = 5108;
constexpr UINT ID_QS_TEE = 5109;
constexpr UINT ID_QS_TRIANGLE = 5110;
constexpr UINT ID_QS_CROSS = 5111;
// The shape tools' option bar: drawing mode and path combination.
constexpr UINT ID_SHAPE_MODE_LAYER = 1314;
constexpr UINT ID_SHAPE_MODE_PATH = 1315;
constexpr UINT ID_SHAPE_MODE_FILL = 1316;
// New stands apart at 1885, while the four combining modes run from 1636 to 1639. Subtracting 1636
// gives an index for those four only.
constexpr UINT ID_SHAPE_COMBINE_NEW = 1885;
constexpr UINT ID_SHAPE_COMBINE_ADD = 1636;
constexpr UINT ID_SHAPE_COMBINE_SUBTRACT = 1637;
constexpr UINT ID_SHAPE_COMBINE_INTERSECT = 1638;
constexpr UINT ID_SHAPE_COMBINE_EXCLUDE = 1639;
constexpr UINT ID_TOOL_NODE = 12041;
constexpr UINT ID_TOOL_PATHTRANSFORM = 1676;
constexpr UINT ID_TOOL_ZOOM = 11823;
constexpr UINT ID_TOOL_PAN = 11822;
constexpr UINT ID_TOOL_MEASURE = 205;
constexpr UINT ID_TOOL_SLICE = 11915;
constexpr UINT ID_TOOL_IMAGEMAP_SELECT = 11926;
// The circle's number, 11964, is not between the rectangle's 11927 and the polygon's 11928,
// although it is listed there, so these shapes cannot be treated as one range.
constexpr UINT ID_TOOL_IMAGEMAP_RECT = 11927;
constexpr UINT ID_TOOL_IMAGEMAP_CIRCLE = 11964;
constexpr UINT ID_TOOL_IMAGEMAP_POLYGON = 11928;
constexpr UINT ID_INCREASE_BRUSH_SIZE = 12790;
constexpr UINT ID_DECREASE_BRUSH_SIZE = 12791;
constexpr UINT ID_SWAP_COLOUR_SWATCHES = 137;
constexpr UINT ID_RESET_COLOUR_SWATCHES = 1856;

// Tools whose members take the shortcuts: the standard selection tool (rectangle and ellipse),
// the QuickShape selection tool and the QuickShape drawing tool (their shapes).
constexpr UINT ID_TOOL_STANDARD_SELECTION = 11838;
// A shape and the tool it belongs to have different ids: the drawing star is 329 and its tool 269.
// Code that compares a current id must know which of the two it holds.
constexpr UINT ID_TOOL_QUICKSHAPE_SELECTION = 11897;
constexpr UINT ID_TOOL_QUICKSHAPE = 269;

// Tools without a toolbar command: the vector gradient fill, the curve and QuickShape node
// tools and the ruler guide tool, which the program selects itself.
constexpr UINT ID_TOOL_VECTORFILL = 220;
constexpr UINT ID_TOOL_CURVENODE = 234;
constexpr UINT ID_TOOL_QSHAPEEDIT = 246;
constexpr UINT ID_TOOL_RULER = 225;
constexpr UINT ID_TOOL_TEXT = 11821;
constexpr UINT ID_TOOL_SMARTSELECTION = 12506;
constexpr UINT ID_TOOL_PAINTSELECTION = 12511;
// Directly below the warp modes, which begin at 12023. A range for the modes must not start at
// this number, or the tool itself would count as one of them.
constexpr UINT ID_TOOL_WARP = 12022;

// The tool fly-out groups of the Tools toolbar.
constexpr UINT ID_TOOLS_BRUSH = 12629;
// Group ids differ from tool ids by one letter: ID_TOOLS_CROP is 12613 and ID_TOOL_CROP 11888,
// ID_TOOLS_ERASER is 12612 and ID_TOOL_ERASER 11836. Both are plain UINT constants, so the
// compiler accepts one in place of the other.
constexpr UINT ID_TOOLS_FILL = 12617;
constexpr UINT ID_TOOLS_CLONE = 12630;
constexpr UINT ID_TOOLS_RETOUCH = 12623;
constexpr UINT ID_TOOLS_BLEMISH = 12652;
constexpr UINT ID_TOOLS_SHAPE_SELECTION = 12696;
constexpr UINT ID_TOOLS_LASSO = 12619;
// The numbers from 12612 to 12633 are all taken, by groups and single tools mixed together: 12614
// is the line group, 12615 and 12616 are two of the line tools, and 12617 is the fill group. A new
// group or tool needs a number from elsewhere.
constexpr UINT ID_TOOLS_ERASER = 12612;
constexpr UINT ID_TOOLS_LINE = 12614;
constexpr UINT ID_TOOLS_NODE = 12633;
constexpr UINT ID_TOOLS_DEFORM = 12632;
constexpr UINT ID_TOOLS_CROP = 12613;
constexpr UINT ID_TOOLS_IMAGEMAP = 11925;
