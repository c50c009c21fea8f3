/*
 * Builds the main window's key table and installs it under the resource id by which the frame's
 * shortcut manager later looks it up. Each row joins modifier flags, a virtual key and the command
 * to send. Several keys may share a command, as Ctrl+C and Ctrl+Insert both copy. The frame
 * filters keys first: a shortcut that the current keyboard context forbids does not reach this
 * table.
 */
#include "src/app/shell/MainAccelerators.h"

#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/scroll/ScrollKeyIds.h"

namespace {

// FVIRTKEY makes the key field a virtual-key code, not a character. Letter codes equal the
// upper-case ASCII letters, so rows must use 'C': a lower-case 'c' is 0x63, the code of numeric
// keypad 3.
constexpr BYTE V = FVIRTKEY;
constexpr BYTE C = FVIRTKEY | FCONTROL;
constexpr BYTE S = FVIRTKEY | FSHIFT;
constexpr BYTE A = FVIRTKEY | FALT;
// Modifiers must match exactly, so Ctrl+Z (undo) and Ctrl+Shift+Z (redo) are separate rows.
constexpr BYTE CS = FVIRTKEY | FCONTROL | FSHIFT;
constexpr BYTE CA = FVIRTKEY | FCONTROL | FALT;

std::vector<ACCEL> MainTable()
{
    // No pair of modifiers and key occurs twice; keep it so, or two commands compete for one
    // keystroke. Function keys have consecutive codes, so VK_F1 + 3 is F4 and VK_F1 + 5 is F6. The
    // keypad's plus and minus have codes of their own, hence two rows for each zoom direction.
    return {
        {V, VK_OEM_4, ID_DECREASE_BRUSH_SIZE},
        {V, VK_DELETE, ID_EDIT_CLEAR},
        {C, 'C', ID_EDIT_COPY},
        {C, VK_INSERT, ID_EDIT_COPY},
        {CS, 'C', ID_EDIT_COPY_MERGED},
        {S, VK_DELETE, ID_EDIT_CUT},
        {C, 'X', ID_EDIT_CUT},
        {C, 'V', ID_EDIT_PASTE_ASNEWIMAGE},
        {C, 'L', ID_EDIT_PASTE_ASNEWLAYER},
        {CS, 'L', ID_EDIT_PASTE_INTOSELECTION},
        {C, 'Y', ID_EDIT_REDO},
        {CS, 'Z', ID_EDIT_REDO}, // the desktop's own Redo key
        {A, VK_BACK, ID_EDIT_UNDO},
        {C, 'Z', ID_EDIT_UNDO},
        {C, 'W', ID_FILE_CLOSE},
        {C, VK_F1 + 3, ID_FILE_CLOSE}, // Ctrl+F4, the desktop's key for closing a document window
        {C, 'N', ID_FILE_NEW},
        {C, 'O', ID_FILE_OPEN},
        {C, 'P', ID_FILE_PRINT},
        {C, 'S', ID_FILE_SAVE},
        {C, 'F', ID_FULL_SCREEN},
        {C, 'G', ID_GROUP_LAYERS},
        {V, VK_F1, ID_HELP_INDEX},
        {CS, 'B', ID_IMAGE_ADJUST_COLOURBALANCE},
        {CS, 'U', ID_IMAGE_ADJUST_CURVES},
        {CS, 'H', ID_IMAGE_ADJUST_HUESATURATION},
        {CS, 'E', ID_IMAGE_ADJUST_LEVELS},
        {V, VK_OEM_6, ID_INCREASE_BRUSH_SIZE},
        {C, 'E', ID_LAST_EFFECT_FILTER},
        {C, VK_OEM_6, ID_LAYERS_ARRANGE_MOVEDOWN},
        {C, VK_OEM_4, ID_LAYERS_ARRANGE_MOVEUP},
        {C, 'K', ID_LINK_LAYERS},
        {C, 'J', ID_NEW_LAYER_FROM_SELECTION_COPY},
        {CS, 'J', ID_NEW_LAYER_FROM_SELECTION_CUT},
        {CS, 'D', ID_RESELECT_SELECTION},
        {C, 'D', ID_SELECT_DESELECT},
        {CS, 'I', ID_SELECT_INVERT},
        {C, 'A', ID_SELECT_SELECTALL},
        {V, 'X', ID_SWAP_COLOUR_SWATCHES},
        {V, 'C', ID_TOOL_CROP},
        {V, 'P', ID_TOOL_CURVE},
        {V, 'D', ID_TOOL_DEFORM},
        {V, 'I', ID_TOOL_DROPPER},
        {V, 'E', ID_TOOL_ERASER},
        {V, 'F', ID_TOOL_FLOODFILL},
        {V, 'G', ID_TOOL_GRADIENTFILL},
        {V, 'W', ID_TOOL_MAGICWAND},
        {V, 'V', ID_TOOL_MOVE},
        {V, 'B', ID_TOOL_PAINTBRUSH},
        {CS, 'G', ID_UNGROUP_LAYERS},
        {CS, 'K', ID_UNLINK_LAYERS},
        {C, 'M', ID_VIEW_GRID},
        {C, 'Q', ID_VIEW_GUIDES},
        {CA, '0', ID_VIEW_NORMAL},
        {C, 'R', ID_VIEW_RULERS},
        {C, VK_ADD, ID_ZOOM_IN},
        {C, VK_OEM_PLUS, ID_ZOOM_IN},
        {C, VK_OEM_MINUS, ID_ZOOM_OUT},
        {C, VK_SUBTRACT, ID_ZOOM_OUT},
        {C, '0', ID_ZOOM_TO_FIT},
        {V, 'T', ID_TEXT0},
        {S, VK_INSERT, ID_EDIT_PASTE},
        {V, VK_PRIOR, ID_KEY_PAGE_UP},
        {V, VK_NEXT, ID_KEY_PAGE_DOWN},
        {C, VK_NEXT, ID_KEY_CTRL_PAGE_DOWN},
        {C, VK_PRIOR, ID_KEY_CTRL_PAGE_UP},
        {S, VK_PRIOR, ID_KEY_SHIFT_PAGE_UP},
        {S, VK_NEXT, ID_KEY_SHIFT_PAGE_DOWN},
        {CS, VK_NEXT, ID_KEY_CTRL_SHIFT_PAGE_DOWN},
        {CS, VK_PRIOR, ID_KEY_CTRL_SHIFT_PAGE_UP},
        {V, VK_F1 + 5, ID_NEXT_PANE},
        {S, VK_F1 + 5, ID_PREV_PANE},
        {A, VK_OEM_4, ID_KEY_ALT_LEFT_BRACKET},
        {A, VK_OEM_6, ID_KEY_ALT_RIGHT_BRACKET},
    };
}

} // namespace

// Call this before SetAccelerators(IDR_MAINFRAME), as the frame's OnCreate does, since that call
// passes only the id.
void InstallMainAccelerators() { InstallAcceleratorResource(IDR_MAINFRAME, MainTable()); }
