#pragma once
// UISettings: how the host shapes one photo-workspace session before running it: which tools,
// buttons and panes the workspace shows, how profiles are added and saved, the names under
// which the session keeps its settings, the palettes it offers, its colours and help topic,
// and the default profile every image receives. A session owns one, constructed with the
// defaults below; the host fills it before the session runs.
#include "platform/win/Guid.h"
#include "platform/win/WinTypes.h"
#include "src/corvane/engine/CorvaneExport.h"

#include <string>
#include <vector>

class CCompositeFilterParams;

namespace OndixCorvane {

struct ONDIX_CORVANE_API UISettings {
    UISettings();

    // Empties the palette list, then adds one clan.
    void SetPalette(const GUID& clan);
    void AddPalette(const GUID& clan) { m_Palettes.push_back(clan); }
    void ClearPalettes() { m_Palettes.clear(); }
    // Whether crop, spot repair or red eye is enabled.
    bool AnyTools() const { return m_bCrop || m_bSpot || m_bRedEye; }

    bool m_bZoom = true;              // zoom box and zoom commands on the tools bar
    bool m_bCompare = true;           // whole-image and before-and-after views, and their shortcuts
    int m_nHelpId = 242;              // help topic of the session dialog's Help button
    int m_nBarOption = 0;             // the host's command-bar theme, copied into the tools bar
    bool m_bShortcutsInTooltips = false; // the host's option: tooltips name the shortcut key
    int m_nRecentFiles = 4;           // the host's recent-file count
    int m_nFarmOption = 0;            // dock-farm flag: non-zero sets it before the first layout
    int m_nFlyoutStyle = -1;          // fly-out style of the dock farm; -1 keeps the farm's own
    bool m_bPan = true;               // pan tool, when at least one other tool is enabled
    bool m_bCrop = true;              // crop and straighten tool: button and shortcut
    bool m_bSpot = true;              // spot-repair tool: button and shortcut
    bool m_bRedEye = true;            // red-eye tool: button and shortcut
    bool m_bHistogramButton = true;   // histogram on/off button and shortcut (without the panel)
    bool m_bHistogramPanel = false;   // the histogram is a panel of the session dialog
    bool m_bHistogramResizable = false;
    bool m_bResetButton = true;       // filter panels show their reset button
    bool m_bRecordReset = false;      // a reset is recorded as a setting change
    bool m_bDeleteButton = true;      // filter panels show their delete button
    bool m_bMinimiseButton = true;    // filter panels show their minimise button
    bool m_bMaskButton = true;        // filter panels' mask button; the tools bar's mask command and shortcut
    bool m_bEnableButton = true;      // filter panels show their enable button
    bool m_bRecordEnable = false;     // enabling or disabling is recorded as a setting change
    bool m_bDragPanels = true;        // panels of the stack can be dragged
    bool m_bPalettes = true;          // one palette pane per palette clan
    bool m_bGalleryLayout = false;    // the gallery layout of the session dialog
    bool m_bQuickAddButton = true;    // stack header: quick-add button
    bool m_bLockButton = true;        // stack header: lock-profile button
    bool m_bFavouriteButton = true;   // stack header and mask chooser: save-to-favourites button
    bool m_bFlyingIcons = true;       // an added profile flies to the stack as a thumbnail
    bool m_bMediaList = true;         // the media list pane
    bool m_bVerticalToolbar = false;  // the tools bar docks at the left
    bool m_bAddTemporary = true;      // profiles from palettes go to the trial zone
    bool m_bAddReplaceDialog = false; // the add-or-replace chooser
    bool m_bReverseStack = false;     // the stack is laid out from its last panel
    std::string m_strTitle;           // session dialog caption; empty keeps the template's
    std::string m_strSettingsName = "Corvane";    // settings archive in the user folder; empty: none
    std::string m_strRegistrySection = "Corvane"; // registry section of the session's values
    int m_nPaletteRows = 2;           // cell rows a palette pane's height allows for
    bool m_bReplaceProfile = false;   // adding a profile replaces the whole stack
    bool m_bSaveDisabled = false;     // saved favourites keep disabled panels
    bool m_bSplitMenu = true;         // the four before-and-after views as one drop-down
    bool m_bNoLivePreview = true;     // favourites saved by the user get no live preview
    bool m_bKeepImageParams = false;  // an image added with parameters keeps them
    bool m_bEmptyComposite = false;   // a profile without effective panels still gives a composite
    bool m_bMaskGroups = false;       // mask groups, the mask chooser; the mask shortcut without the button
    bool m_bColourFormatTest = true;  // panels judge an image by its colour format, else by its type
    bool m_bImageCache = true;        // the stack caches intermediate results
    bool m_bSerialRender = false;     // a render waits for the previous one to finish
    COLORREF m_clrViewBack = 0xFFFFFF;
    COLORREF m_clrHistogram = 0xFFFFFF;
    COLORREF m_clrBackground = 0x000000;
    COLORREF m_clrForeground = 0xFFFFFF;
    CCompositeFilterParams* m_pDefaultParams = nullptr; // the host's default profile; not owned
    int m_nPaletteStyle = 0;          // 0 cells by clan kind, 1 small cells, 2 large cells
    std::string m_strProfileFilter;   // file-dialog filter of profile files
    std::string m_strProfileExt;      // default extension of profile files
    std::vector<GUID> m_Palettes;     // the clans offered as palettes, in order
};

} // namespace OndixCorvane
