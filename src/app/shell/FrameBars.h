#pragma once
// What the main frame's command bars hold: the toolbars with their ids, titles, edges and
// buttons, the icons of the commands, and the main menu (menu resource 129).
#include "platform/afx/Object.h"
#include "platform/ui/bars/XTPCommandBars.h"

#include <span>

constexpr UINT IDR_MAINMENU = 129;
constexpr UINT IDS_MENU_BAR_TITLE = 522;

// Bar ids.
constexpr UINT kStandardBarId = 128;
constexpr UINT kToolsBarId = 314;
constexpr UINT kPhotoStudioBarId = 1320;
constexpr UINT kContextBarId = 1321;
constexpr UINT kWorkspaceBarId = 1871;

struct ToolBarDef {
    UINT barId;
    UINT titleId;
    int position;
    const CRuntimeClass* barClass; // null: a plain toolbar
    bool customizable;
    std::span<const UINT> buttons; // command ids in order; 0 begins a group
};

// Standard, Photo Studio, Workspace, Context and Tools, in the order the frame adds them.
std::span<const ToolBarDef> FrameToolBars();

// The command and bitmap resource of each icon, applied in order.
std::span<const CXTPImageManager::IconPair> FrameIconTable();

// Installs the main menu as menu resource 129.
void InstallMainMenu();

// The default context menus of the document view, the selection tools and the zoom and pan
// tools, installed under these menu resources.
constexpr UINT IDR_VIEW_MENU = 1186;
constexpr UINT IDR_LASSO_MENU = 1179;
constexpr UINT IDR_ZOOM_MENU = 1480;
void InstallViewContextMenus();
