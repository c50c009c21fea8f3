#pragma once
// Command ids that the window framework itself defines (menus of files, editing, windows,
// help and the status bar). The program's own commands take ids outside this range.
#include "platform/win/WinTypes.h"

constexpr UINT ID_FILE_NEW = 0xE100;     // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;    // 57601
constexpr UINT ID_FILE_CLOSE = 0xE102;   // 57602
constexpr UINT ID_FILE_SAVE = 0xE103;    // 57603
constexpr UINT ID_FILE_SAVE_AS = 0xE104; // 57604
constexpr UINT ID_FILE_PRINT = 0xE107;   // 57607

constexpr UINT ID_EDIT_CLEAR = 0xE120; // 57632
constexpr UINT ID_EDIT_COPY = 0xE122;  // 57634
constexpr UINT ID_EDIT_CUT = 0xE123;   // 57635
constexpr UINT ID_EDIT_PASTE = 0xE125; // 57637
constexpr UINT ID_EDIT_UNDO = 0xE12B;  // 57643
constexpr UINT ID_EDIT_REDO = 0xE12C;  // 57644

constexpr UINT ID_WINDOW_NEW = 0xE130;       // 57648
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;   // 57649
constexpr UINT ID_WINDOW_CASCADE = 0xE132;   // 57650
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133; // 57651
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134; // 57652

constexpr UINT ID_APP_ABOUT = 0xE140;  // 57664
constexpr UINT ID_APP_EXIT = 0xE141;   // 57665
constexpr UINT ID_HELP_INDEX = 0xE142; // 57666

constexpr UINT ID_NEXT_PANE = 0xE150; // 57680
constexpr UINT ID_PREV_PANE = 0xE151; // 57681

constexpr UINT ID_VIEW_STATUS_BAR = 0xE801; // 59393
