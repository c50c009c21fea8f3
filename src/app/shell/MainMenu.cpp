// The main menu, menu resource 129. Its items take their captions from the main menu's caption
// table; an item without one shows its command's name from the string table; the lists of recent files, browse entries, web sites, plug-ins and
// windows are placeholders that fill themselves when their menu opens.
#include "src/app/shell/FrameBars.h"

#include "platform/common/ResString.h"
#include "platform/ui/core/MenuResource.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/app/shell/HelpCommandIds.h"
#include "src/app/shell/WindowCommandIds.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/commands/paths/PathCommandIds.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/panels/galleries/StylesTabDlg.h"
#include "src/app/shell/MainMenuStrings.h"
#include "src/app/shell/MenuListItems.h"

namespace {

// String ids of the menus' captions.
enum MenuCaption : UINT {
    // The enumerators count up from this value, so position alone fixes each id: IDS_MENU_EDIT is
    // 31001, IDS_MENU_ONLINE 31035 and IDS_MENU_DEBUG, the last, 31046. Add a new caption at the
    // end: one inserted in the middle shifts every id after it, and those menus would show a
    // neighbour's caption unless the strings are renumbered too.
    IDS_MENU_FILE = 31000,
    IDS_MENU_EDIT,
    IDS_MENU_VIEW,
    IDS_MENU_IMAGE,
    IDS_MENU_EFFECTS,
    IDS_MENU_LAYERS,
    IDS_MENU_SELECT,
    IDS_MENU_WINDOW,
    IDS_MENU_HELP,
    IDS_MENU_SCAN,
    IDS_MENU_CAPTURE,
    IDS_MENU_PASTE,
    IDS_MENU_ADJUST,
    IDS_MENU_FLIP,
    IDS_MENU_ROTATE,
    IDS_MENU_COLOUR_MODE,
    IDS_MENU_DISTORT,
    IDS_MENU_BLUR,
    IDS_MENU_SHARPEN,
    IDS_MENU_EDGE,
    IDS_MENU_NOISE,
    IDS_MENU_RENDER,
    IDS_MENU_ARTISTIC,
    IDS_MENU_OTHER,
    IDS_MENU_NEW_LAYER,
    IDS_MENU_ADJUSTMENT_LAYER,
    IDS_MENU_MASK,
    IDS_MENU_MERGE,
    IDS_MENU_LAYER_EFFECTS,
    IDS_MENU_ARRANGE,
    IDS_MENU_ALIGN,
    IDS_MENU_DISTRIBUTE,
    IDS_MENU_MATTE,
    IDS_MENU_MODIFY,
    IDS_MENU_STUDIO_TABS,
    IDS_MENU_ONLINE,
    IDS_MENU_RECENT_FILE,
    IDS_MENU_BROWSE,
    IDS_MENU_WEB_SITES,
    IDS_MENU_WINDOW_LIST,
    IDS_MENU_PLUGINS,
    IDS_MENU_IMPORT,
    IDS_MENU_RESET_TABS,
    IDS_MENU_LOAD_TABS,
    IDS_MENU_SAVE_TABS,
    IDS_MENU_VECTOR_MASK,
    IDS_MENU_DEBUG,
};

// A placeholder is a single command whose id stands for a whole list. This one is 57616, which
// BuildRecentFileItems also gives to the first recent file, so the placeholder and the first
// generated entry share a number.
constexpr UINT ID_RECENT_FILE_LIST = kFirstRecentFileId;
// Lies between kMoreWindowsId, 12708, and kFirstWindowId, 12710, so the placeholder meets neither
// the command for the remaining windows nor a listed window.
constexpr UINT ID_WINDOW_LIST = 12709;
// Lies outside the range of its own entries, which starts at kFirstBrowseEntryId, 41100, so this
// placeholder shares no number with an entry.
constexpr UINT ID_BROWSE_LIST = 12400;
// As with the recent files, the placeholder has the number of the first entry in its range, 41000.
constexpr UINT ID_WEB_SITE_LIST = kFirstWebSiteId;
constexpr UINT ID_IMPORT_LIST = 12942;

using Items = std::vector<MenuItemDef>;

// Leaves the text empty, which is the mark WithCaptions looks for. In a menu that does not pass
// through WithCaptions the text stays empty.
MenuItemDef Cmd(UINT id) { return MenuItemDef::Command(id, {}); }
// Reads the caption at once from the default string table. Because the text is then filled,
// WithCaptions leaves it alone; the list placeholders and the tab commands of the Window menu rely
// on this, as their captions come from the MenuCaption ids.
MenuItemDef Cmd(UINT id, UINT captionId) { return MenuItemDef::Command(id, OCResString(captionId).str()); }
MenuItemDef Sep() { return MenuItemDef::Separator(); }
// A popup has a caption but no command id, so its title must be given here: WithCaptions goes into
// a popup's items but never sets the popup's own text.
MenuItemDef Popup(UINT captionId, Items items) { return MenuItemDef::Popup(OCResString(captionId).str(), std::move(items)); }

// Like the other builders below, returns a fresh list whose order is the order on screen and whose
// plain commands still lack captions. Browse, import and recent files are placeholders among the
// fixed commands, while the scan and capture submenus have fixed contents. The recent files stand
// between two separators, so the generated entries stay apart from the preferences above and the
// exit command below.
Items FileMenu()
{
    return {Cmd(ID_FILE_NEW), Cmd(ID_FILE_OPEN), Cmd(ID_BROWSE_LIST, IDS_MENU_BROWSE), Cmd(ID_FILE_REVERT),
            Cmd(ID_FILE_CLOSE), Cmd(ID_FILE_CLOSE_ALL), Sep(), Cmd(ID_FILE_SAVE), Cmd(ID_FILE_SAVE_AS),
            Cmd(ID_FILE_EXPORT), Cmd(ID_FILE_EXPORTOPTIMIZER), Cmd(ID_PUBLISH_AS_PDF), Cmd(ID_FILE_SEND), Sep(),
            Cmd(ID_IMPORT_LIST, IDS_MENU_IMPORT),
            Popup(IDS_MENU_SCAN, {Cmd(ID_FILE_SELECT_SOURCE), Cmd(ID_FILE_ACQUIRE)}),
            Popup(IDS_MENU_CAPTURE, {Cmd(ID_SNAPGRAB_START), Cmd(ID_SNAPGRAB_OPTIONS)}), Cmd(ID_FILE_HDR),
            Cmd(ID_FILE_BATCH), Sep(), Cmd(ID_FILE_PRINT), Cmd(ID_FILE_PREVIEW_BROWSER), Sep(),
            Cmd(ID_CONVERT_TO_ANIMATION), Cmd(ID_FILE_EXIFINFO), Cmd(ID_COLOUR_MANAGEMENT), Cmd(ID_FILE_PREFERENCES),
            Sep(), Cmd(ID_RECENT_FILE_LIST, IDS_MENU_RECENT_FILE), Sep(), Cmd(ID_APP_EXIT)};
}

// Pasting is offered only as a submenu of three destinations: a new image, a new layer or the
// selection. The view's context menu repeats just the new layer command, under the same id.
Items EditMenu()
{
    return {Cmd(ID_EDIT_UNDO), Cmd(ID_EDIT_REDO), Sep(), Cmd(ID_EDIT_CUT), Cmd(ID_EDIT_COPY), Cmd(ID_EDIT_COPY_MERGED),
            Popup(IDS_MENU_PASTE,
                  {Cmd(ID_EDIT_PASTE_ASNEWIMAGE), Cmd(ID_EDIT_PASTE_ASNEWLAYER), Cmd(ID_EDIT_PASTE_INTOSELECTION)}),
            Cmd(ID_EDIT_CLEAR), Sep(), Cmd(ID_EDIT_FILL), Cmd(ID_STROKE), Cmd(ID_CREATE_PATTERN), Sep(),
            Cmd(ID_EDIT_EXTRACT), Cmd(ID_EDIT_GUIDES)};
}

// Has neither submenus nor placeholders. The zoom commands return in the context menus of
// InstallViewContextMenus under the same ids, so a change to one of these commands shows in both
// places.
Items ViewMenu()
{
    return {Cmd(ID_VIEW_NORMAL), Cmd(ID_ZOOM_TO_FIT), Cmd(ID_ZOOM_TO_PRINT_SIZE), Cmd(ID_ZOOM_IN), Cmd(ID_ZOOM_OUT),
            Sep(), Cmd(ID_FULL_SCREEN), Sep(), Cmd(ID_VIEW_RULERS), Cmd(ID_VIEW_GRID), Cmd(ID_VIEW_PIXELGRID),
            Cmd(ID_VIEW_GUIDES), Sep(), Cmd(ID_SNAPPING), Cmd(ID_SNAPTOGRID), Cmd(ID_SNAPTOGUIDES),
            Cmd(ID_SNAP_TO_DOCUMENT)};
}

// The adjustments here have other ids than the adjustment layers in LayersMenu: levels, for
// instance, is ID_IMAGE_ADJUST_LEVELS here and ID_LAYER_LEVELS there. An adjustment offered in
// both forms therefore needs an entry in each menu. The flip submenu is split by direction and the
// rotate submenu by target, the image, the layer or the selection; paths have flips but no
// rotations.
Items ImageMenu()
{
    return {Popup(IDS_MENU_ADJUST,
                  {Cmd(ID_AUTO_LEVELS), Cmd(ID_AUTO_CONTRAST), Sep(), Cmd(ID_IMAGE_ADJUST_LEVELS),
                   Cmd(ID_IMAGE_ADJUST_CURVES), Cmd(ID_IMAGE_ADJUST_COLOURBALANCE),
                   Cmd(ID_IMAGE_ADJUST_BRIGHTNESSCONTRAST), Cmd(ID_FILLFLASH), Cmd(ID_CLARITY), Cmd(ID_IMAGE_ADJUST_HUESATURATION),
                   Cmd(ID_COLOURIZE), Cmd(ID_VIBRANCE),
                   Cmd(ID_IMAGE_ADJUST_REPLACECOLOUR), Cmd(ID_IMAGE_SELECTIVE_COLOUR),
                   Cmd(ID_IMAGE_ADJUST_CHANNEL_MIXER), Cmd(ID_IMAGE_ADJUST_GRADIENT_MAP), Cmd(ID_LENS_FILTER),
                   Cmd(ID_BLACK_AND_WHITE_FILM), Sep(), Cmd(ID_IMAGE_ADJUST_THRESHOLD),
                   Cmd(ID_IMAGE_HISTOGRAM_EQUALIZATION), Cmd(ID_IMAGE_ADJUST_NEGATIVE),
                   Cmd(ID_IMAGE_ADJUST_POSTERIZE)}),
            Sep(),
            Popup(IDS_MENU_FLIP,
                  {Cmd(ID_IMAGE_FLIPIMAGEHORZ), Cmd(ID_IMAGE_FLIPLAYERHORZ), Cmd(ID_IMAGE_FLIPSELECTIONHORZ),
                   Cmd(ID_FLIP_PATH_HORIZONTALLY), Sep(), Cmd(ID_IMAGE_FLIPIMAGEVERT), Cmd(ID_IMAGE_FLIPLAYERVERT),
                   Cmd(ID_IMAGE_FLIPSELECTIONVERT), Cmd(ID_FLIP_PATH_VERTICALLY)}),
            Popup(IDS_MENU_ROTATE,
                  {Cmd(ID_ROTATE_IMAGE_90_CW), Cmd(ID_ROTATE_IMAGE_90_ACW), Cmd(ID_ROTATE_IMAGE_180), Sep(),
                   Cmd(ID_ROTATE_LAYER_90_CW), Cmd(ID_ROTATE_LAYER_90_ACW), Cmd(ID_ROTATE_LAYER_180), Sep(),
                   Cmd(ID_ROTATE_SELECTION_90_CW), Cmd(ID_ROTATE_SELECTION_90_ACW), Cmd(ID_ROTATE_SELECTION_180), Sep(),
                   Cmd(ID_IMAGE_ROTATE)}),
            Sep(), Cmd(ID_DUPLICATE_IMAGE), Cmd(ID_IMAGE_CALCULATIONS), Sep(), Cmd(ID_IMAGE_RESIZE),
            Cmd(ID_IMAGE_CANVASSIZE), Cmd(ID_IMAGE_CROP), Cmd(ID_REVEAL_ALL), Sep(),
            Popup(IDS_MENU_COLOUR_MODE, {Cmd(ID_COLOUR_MODE_RGB_8BPC), Cmd(ID_COLOUR_MODE_RGB_16BPC),
                                         Cmd(ID_COLOUR_MODE_GREYSCALE_8BPC), Cmd(ID_COLOUR_MODE_GREYSCALE_16BPC)})};
}

// The first entry has a fixed command id, ID_LAST_EFFECT_FILTER, whichever effect was used last.
// The built-in effects are sorted into fixed submenus; the plug-in entry at the end is a
// placeholder with a caption of its own, and BuildPluginMenu makes the categories and items for
// that list. A new built-in effect goes into one of the submenus here, while a new plug-in needs
// no change to this table.
Items EffectsMenu()
{
    return {Cmd(ID_LAST_EFFECT_FILTER), Sep(), Cmd(ID_FIX_PHOTO), Cmd(ID_FILTER_GALLERY), Sep(),
            Popup(IDS_MENU_DISTORT,
                  {Cmd(ID_CHROMATIC_ABERRATION_REMOVER), Cmd(ID_CYLINDER_DISTORT_FILTER), Cmd(ID_DISPLACE_FILTER),
                   Cmd(ID_GLASS_FILTER), Cmd(ID_LENS_DISTORTION), Cmd(ID_LENS_VIGNETTE), Cmd(ID_OFFSET_FILTER),
                   Cmd(ID_IMAGE_DISTORT_PINCHPUNCH), Cmd(ID_POLAR_COORDINATES_FILTER), Cmd(ID_IMAGE_DISTORT_RIPPLE),
                   Cmd(ID_SHEAR), Cmd(ID_SPHERE_DISTORT_FILTER), Cmd(ID_IMAGE_DISTORT_TWIRL),
                   Cmd(ID_IMAGE_DISTORT_WAVE)}),
            Popup(IDS_MENU_BLUR,
                  {Cmd(ID_IMAGE_AVERAGE_BLUR), Cmd(ID_AVERAGE_COLOUR), Cmd(ID_IMAGE_BLUR), Cmd(ID_EFFECT_BLUR_MORE),
                   Cmd(ID_DEPTH_OF_FIELD), Cmd(ID_FRAGMENT), Cmd(ID_IMAGE_BLUR_GAUSSIANBLUR), Cmd(ID_SMART_BLUR),
                   Cmd(ID_MOTION_BLUR), Cmd(ID_RADIAL_BLUR), Cmd(ID_ZOOM_BLUR)}),
            Popup(IDS_MENU_SHARPEN, {Cmd(ID_IMAGE_SHARPEN_SHARPEN), Cmd(ID_EFFECT_SHARPEN_MORE),
                                     Cmd(ID_SHARPEN_EDGES), Cmd(ID_UNSHAP_MASK)}),
            Popup(IDS_MENU_EDGE, {Cmd(ID_IMAGE_EDGE_FINDHORIZONTAL), Cmd(ID_IMAGE_EDGE_FINDVERTICAL),
                                  Cmd(ID_IMAGE_EDGE_FINDALL), Cmd(ID_GLOWING_EDGES), Cmd(ID_TRACE_CONTOUR)}),
            Popup(IDS_MENU_NOISE, {Cmd(ID_IMAGE_NOISE_ADD), Cmd(ID_DUST_AND_SCRATCH_REMOVER),
                                   Cmd(ID_IMAGE_NOISE_MEDIANCUT), Cmd(ID_NOISE_REDUCTION)}),
            Popup(IDS_MENU_RENDER, {Cmd(ID_IMAGE_RENDER_DIFFUSEGLOW), Cmd(ID_IMAGE_RENDER_LENSFLARE),
                                    Cmd(ID_IMAGE_RENDER_LIGHTINGEFFECTS), Cmd(ID_PLASMA_FILTER)}),
            Popup(IDS_MENU_ARTISTIC,
                  {Cmd(ID_ARTISTIC_IMPRESSIONIST), Cmd(ID_ARTISTIC_EXPRESSIONIST), Cmd(ID_ARTISTIC_TARVEK),
                   Cmd(ID_ARTISTIC_QUORVIST), Cmd(ID_ARTISTIC_OIL), Cmd(ID_ARTISTIC_OLDMASTER),
                   Cmd(ID_ARTISTIC_PAINTANDINK), Cmd(ID_ARTISTIC_PENCIL), Cmd(ID_ARTISTIC_POINTILLIST),
                   Cmd(ID_ARTISTIC_BRELLAN), Cmd(ID_ARTISTIC_WATERCOLOUR1), Cmd(ID_ARTISTIC_WATERCOLOUR2),
                   Cmd(ID_COMIC_BOOK_FILTER)}),
            Popup(IDS_MENU_OTHER,
                  {Cmd(ID_IMAGE_OTHER_EMBOSS), Cmd(ID_FILM_GRAIN), Cmd(ID_HALFTONE_FILTER), Cmd(ID_KALEIDOSCOPE),
                   Cmd(ID_IMAGE_OTHER_MOSAIC), Cmd(ID_PAGE_CURL), Cmd(ID_PAPER_CUTOUTS_FILTER),
                   Cmd(ID_IMAGE_OTHER_SOLARIZE), Cmd(ID_STAINED_GLASS), Cmd(ID_TILES_FILTER),
                   Cmd(ID_DEINTERLACE_FILTER), Cmd(ID_HIGH_PASS_FILTER), Cmd(ID_MAXIMUM_FILTER),
                   Cmd(ID_MINIMUM_FILTER), Cmd(ID_TEXTURE_FILTER), Cmd(ID_TILE_MAKER), Cmd(ID_VIGNETTE_FILTER)}),
            Sep(), Cmd(ID_IMAGE_CUSTOM), Cmd(ID_PLUGINS_FILTER, IDS_MENU_PLUGINS)};
}

// The adjustment layer submenu follows the order of the image adjustments but holds only part of
// them: automatic levels and contrast, for example, have no entry here. Masks and vector masks
// have separate submenus with separate command ids, so a command added to one does not appear in
// the other.
Items LayersMenu()
{
    return {Popup(IDS_MENU_NEW_LAYER,
                  {Cmd(ID_LAYER_NEW), Cmd(ID_NEW_LAYER_GROUP), Cmd(ID_NEW_LAYER_GROUP_FROM_SELECTED_LAYERS),
                   Cmd(ID_NEW_LAYER_FROM_SELECTION_COPY), Cmd(ID_NEW_LAYER_FROM_SELECTION_CUT)}),
            Popup(IDS_MENU_ADJUSTMENT_LAYER,
                  {Cmd(ID_LAYER_LEVELS), Cmd(ID_LAYER_CURVES), Cmd(ID_LAYER_COLOURBALANCE),
                   Cmd(ID_LAYER_BRIGHTNESSCONTRAST), Cmd(ID_LAYER_HUESATURATION), Cmd(ID_LAYER_COLOURIZE),
                   Cmd(ID_LAYER_VIBRANCE), Cmd(ID_LAYER_SELECTIVE_COLOUR),
                   Cmd(ID_LAYER_CHANNEL_MIXER), Cmd(ID_LAYER_GRADIENT_MAP), Cmd(ID_LAYER_LENS_FILTER),
                   Cmd(ID_LAYER_BLACK_AND_WHITE_FILM), Sep(), Cmd(ID_LAYER_THRESHOLD), Cmd(ID_LAYER_INVERT),
                   Cmd(ID_LAYER_POSTERIZE)}),
            Cmd(ID_LAYER_PROMOTE), Cmd(ID_LAYER_TO_BACKGROUND), Cmd(ID_CONVERT_TO_FILTER_LAYER), Cmd(ID_ADD_FILTER_GROUP),
            Sep(), Cmd(ID_LAYER_DUPLICATE),
            Cmd(ID_LAYER_DELETE), Cmd(ID_DELETE_HIDDEN_LAYERS), Cmd(ID_LAYER_PROPERTIES), Sep(),
            Cmd(ID_SELECT_ALL_LAYERS), Cmd(ID_SELECT_LINKED_LAYERS), Cmd(ID_DESELECT_LAYERS), Cmd(ID_GROUP_LAYERS),
            Cmd(ID_UNGROUP_LAYERS), Cmd(ID_LINK_LAYERS), Cmd(ID_UNLINK_LAYERS), Cmd(ID_HIDE_LAYERS), Cmd(ID_CLIP_TO_LAYER_BELOW),
            Cmd(ID_LAYER_RENDER), Sep(),
            Popup(IDS_MENU_MASK,
                  {Cmd(ID_LAYER_REVEAL_ALL), Cmd(ID_LAYER_HIDE_ALL), Cmd(ID_LAYER_REVEAL_SELECTION),
                   Cmd(ID_LAYER_HIDE_SELECTION), Sep(), Cmd(ID_LAYER_DELETE_MASK), Cmd(ID_LAYER_MERGE_MASK), Sep(),
                   Cmd(ID_LAYER_EDIT_MASK), Cmd(ID_LAYER_VIEW_MASK), Cmd(ID_LAYER_DISABLE_MASK),
                   Cmd(ID_LAYER_LINK_MASK)}),
            Popup(IDS_MENU_VECTOR_MASK,
                  {Cmd(ID_VECTOR_MASK_REVEAL_ALL), Cmd(ID_VECTOR_MASK_HIDE_ALL), Cmd(ID_VECTOR_MASK_FROM_PATH), Sep(),
                   Cmd(ID_VECTOR_MASK_DELETE), Cmd(ID_VECTOR_MASK_RASTERIZE), Sep(), Cmd(ID_VECTOR_MASK_ENABLE),
                   Cmd(ID_VECTOR_MASK_LINK)}),
            Popup(IDS_MENU_MERGE, {Cmd(ID_LAYER_MERGE_DOWN), Cmd(ID_MERGE_SELECTED_LAYERS),
                                   Cmd(ID_LAYER_MERGE_VISIBLE), Cmd(ID_MERGE_LAYER_GROUP), Cmd(ID_LAYER_MERGE_ALL)}),
            Popup(IDS_MENU_LAYER_EFFECTS,
                  {Cmd(ID_LAYER_EFFECTS), Cmd(ID_LAYER_DISABLE_EFFECTS), Cmd(ID_CLEAR_LAYER_EFFECTS),
                   Cmd(ID_COPY_LAYER_EFFECTS), Cmd(ID_PASTE_LAYER_EFFECTS)}),
            Sep(),
            Popup(IDS_MENU_ARRANGE, {Cmd(ID_LAYERS_ARRANGE_BRINGTOFRONT), Cmd(ID_LAYERS_ARRANGE_MOVEUP),
                                     Cmd(ID_LAYERS_ARRANGE_MOVEDOWN), Cmd(ID_LAYERS_ARRANGE_SENDTOBACK)}),
            Popup(IDS_MENU_ALIGN, {Cmd(ID_ALIGN_TOP), Cmd(ID_ALIGN_VERTICAL_CENTRE), Cmd(ID_ALIGN_BOTTOM),
                                   Cmd(ID_ALIGN_LEFT), Cmd(ID_ALIGN_HORIZONTAL_CENTRE), Cmd(ID_ALIGN_RIGHT)}),
            Popup(IDS_MENU_DISTRIBUTE,
                  {Cmd(ID_DISTRIBUTE_TOP_EDGES), Cmd(ID_DISTRIBUTE_VERTICAL_CENTRES), Cmd(ID_DISTRIBUTE_BOTTOM_EDGES),
                   Cmd(ID_DISTRIBUTE_LEFT_EDGES), Cmd(ID_DISTRIBUTE_HORIZONTAL_CENTRES),
                   Cmd(ID_DISTRIBUTE_RIGHT_EDGES)}),
            Popup(IDS_MENU_MATTE, {Cmd(ID_REMOVE_WHITE_MATTE), Cmd(ID_REMOVE_BLACK_MATTE)})};
}

// The modify submenu holds the same eight commands as the one in the lasso context menu, which
// adds separators between them. The two lists are written out separately, so a command added here
// must be added there as well to appear in both.
Items SelectMenu()
{
    return {Cmd(ID_SELECT_SELECTALL), Cmd(ID_SELECT_DESELECT), Cmd(ID_RESELECT_SELECTION), Cmd(ID_SELECT_INVERT),
            Sep(),
            Popup(IDS_MENU_MODIFY,
                  {Cmd(ID_SELECTION_FEATHER), Cmd(ID_SELECT_GROW), Cmd(ID_SELECT_SIMILAR), Cmd(ID_SELECTION_CONTRACT), Cmd(ID_SELECTION_EXPAND),
                   Cmd(ID_SELECTION_BORDER), Cmd(ID_SELECTION_THRESHOLD), Cmd(ID_SELECTION_SMOOTH)}),
            Sep(), Cmd(ID_CREATE_SELECTION_FROM_MASK), Cmd(ID_CREATE_SELECTION_FROM_LAYER_ALPHA),
            Cmd(ID_SELECT_COLOUR_RANGE), Sep(), Cmd(ID_SELECT_LOADSELECTION), Cmd(ID_SELECT_SAVESELECTION), Sep(),
            Cmd(ID_PAINT_ON_SELECTION), Cmd(ID_PAINT_TO_SELECT_OPTIONS), Cmd(ID_SELECT_HIDEMARQUEE)};
}

// The reset, load and save commands for the tabs take their captions from MenuCaption ids, so
// WithCaptions skips them, unlike the tab commands above them, which get theirs from the table.
// The window list comes last, so its entries, numbered from 12710, extend the menu at its end
// without moving a fixed command.
Items WindowMenu()
{
    return {Cmd(ID_WINDOW_NEW), Cmd(ID_WINDOW_CASCADE), Cmd(ID_WINDOW_TILE_HORZ), Cmd(ID_WINDOW_TILE_VERT),
            Cmd(ID_WINDOW_ARRANGE), Cmd(ID_WINDOW_CLOSEALL), Sep(),
            Popup(IDS_MENU_STUDIO_TABS,
                  {Cmd(ID_WINDOW_TOOLPALETTES_FILTERS), Cmd(ID_WINDOW_TOOLPALETTES_ANIMATION),
                   Cmd(ID_WINDOW_TOOLPALETTES_BRUSHTIP), Cmd(ID_WINDOW_TOOLPALETTES_CHANNELS),
                   Cmd(ID_WINDOW_TOOLPALETTES_CHARACTER), Cmd(ID_WINDOW_TOOLPALETTES_COLOUR),
                   Cmd(ID_WINDOW_TOOLPALETTES_DOCUMENTS), Cmd(ID_WINDOW_TOOLPALETTES_GUIDE),
                   Cmd(ID_WINDOW_TOOLPALETTES_HISTOGRAM), Cmd(ID_WINDOW_TOOLPALETTES_UNDOHISTORYTAB),
                   Cmd(ID_WINDOW_TOOLPALETTES_STYLES), Cmd(ID_WINDOW_TOOLPALETTES_LAYERMANAGER),
                   Cmd(ID_WINDOW_TOOLPALETTES_MACROS), Cmd(ID_WINDOW_TOOLPALETTES_NAVIGATOR),
                   Cmd(ID_WINDOW_TOOLPALETTES_PATHMANAGER), Cmd(ID_WINDOW_TOOLPALETTES_SWATCHES),
                   Cmd(ID_WINDOW_TOOLPALETTES_TOOL_PRESETS), Sep(), Cmd(ID_VIEW_RESETPALETTES, IDS_MENU_RESET_TABS),
                   Cmd(ID_VIEW_LOADWORKSPACETABS, IDS_MENU_LOAD_TABS),
                   Cmd(ID_VIEW_SAVEWORKSPACETABS, IDS_MENU_SAVE_TABS)}),
            Cmd(ID_VIEW_STATUS_BAR), Sep(), Cmd(ID_WINDOW_LIST, IDS_MENU_WINDOW_LIST)};
}

// The online submenu holds nothing but the web sites' placeholder, so what it shows depends wholly
// on the generated entries.
Items HelpMenu()
{
    return {Cmd(ID_HELP_INDEX), Cmd(ID_HELP_TUTORIALS), Sep(),
            Popup(IDS_MENU_ONLINE, {Cmd(ID_WEB_SITE_LIST, IDS_MENU_WEB_SITES)}), Cmd(ID_HELP_CHECKFORUPDATES), Sep(),
            Cmd(ID_APP_ABOUT)};
}

// Gives each command that has no caption of its own its caption from the main menu's table.
Items WithCaptions(Items items)
{
    // Takes the list by value and changes the items in place, so the caller can move a list in and
    // get the same items back with their order and ids unchanged.
    for (MenuItemDef& item : items) {
        // The submenu is moved out, filled and moved back, to any depth. For the paste submenu,
        // the first call meets the Edit popup, the second meets the paste popup among its items,
        // and the third fills the three commands inside.
        if (item.kind == MenuItemDef::Kind::Popup) item.items = WithCaptions(std::move(item.items));
        // Separators and commands that already have a text are left as they are. The lookup uses
        // the command's own id in the module of MainMenuStrings, a different table from the one
        // that Popup and the captioned Cmd read. A new command therefore needs an entry in that
        // table, keyed by its id, for its menu caption.
        if (item.kind == MenuItemDef::Kind::Command && item.text.empty())
            item.text = OCResString(item.id, MainMenuStrings::Module()).str();
    }
    return items;
}

// Kept in the menu bar only when the "Debug" setting is on.
Items DebugMenu() { return {Cmd(CStylesCt::ID_STYLES_EXPORT)}; }

} // namespace

// All captions are read while this runs, so both string tables must be available before the call.
// The texts are stored in the items, and a later change of the strings reaches the menu only if it
// is built and installed again.
void InstallMainMenu()
{
    // The order of the popups is the order of the menu bar. WithCaptions wraps the whole tree
    // once, so a new top-level menu added inside its braces gets its command captions without
    // further work. The debug menu is always part of the resource; its setting is not consulted
    // here.
    InstallMenuResource(IDR_MAINMENU,
                        WithCaptions({Popup(IDS_MENU_FILE, FileMenu()), Popup(IDS_MENU_EDIT, EditMenu()),
                                      Popup(IDS_MENU_VIEW, ViewMenu()), Popup(IDS_MENU_IMAGE, ImageMenu()),
                                      Popup(IDS_MENU_EFFECTS, EffectsMenu()), Popup(IDS_MENU_LAYERS, LayersMenu()),
                                      Popup(IDS_MENU_SELECT, SelectMenu()), Popup(IDS_MENU_WINDOW, WindowMenu()),
                                      Popup(IDS_MENU_HELP, HelpMenu()), Popup(IDS_MENU_DEBUG, DebugMenu())}));
}

// These lists do not go through WithCaptions, so their commands keep an empty text and show their
// names from the string table, without the mnemonics and the "..." of the main menu's captions.
// Only the modify popup has a text, because Popup always reads one. Wrapping these lists in
// WithCaptions would change their wording.
void InstallViewContextMenus()
{
    // Undo, clipboard, selection and zoom commands, each with the id it has in the main menu, so
    // both places send the same command.
    InstallMenuResource(IDR_VIEW_MENU, {Cmd(ID_EDIT_UNDO), Sep(), Cmd(ID_EDIT_CUT), Cmd(ID_EDIT_COPY),
                                        Cmd(ID_EDIT_PASTE_ASNEWLAYER), Sep(), Cmd(ID_SELECT_SELECTALL),
                                        Cmd(ID_SELECT_DESELECT), Sep(), Cmd(ID_ZOOM_IN), Cmd(ID_ZOOM_OUT),
                                        Cmd(ID_ZOOM_TO_FIT), Cmd(ID_VIEW_NORMAL)});
    // Joins commands from the Select, Layers and Edit menus that work on a selection. The last
    // one, ID_PATH_TO_SELECTION, is in none of the main menu's lists above, so removing it here
    // takes it out of the menus built in this file altogether.
    InstallMenuResource(IDR_LASSO_MENU,
                        {Cmd(ID_SELECT_DESELECT), Cmd(ID_SELECT_INVERT), Sep(),
                         Popup(IDS_MENU_MODIFY, {Cmd(ID_SELECTION_FEATHER), Sep(), Cmd(ID_SELECT_GROW),
                                                 Cmd(ID_SELECT_SIMILAR), Sep(), Cmd(ID_SELECTION_CONTRACT),
                                                 Cmd(ID_SELECTION_EXPAND), Sep(), Cmd(ID_SELECTION_BORDER),
                                                 Cmd(ID_SELECTION_THRESHOLD), Cmd(ID_SELECTION_SMOOTH)}),
                         Sep(), Cmd(ID_SELECT_LOADSELECTION), Cmd(ID_SELECT_SAVESELECTION), Sep(),
                         Cmd(ID_NEW_LAYER_FROM_SELECTION_COPY), Cmd(ID_NEW_LAYER_FROM_SELECTION_CUT), Sep(),
                         Cmd(ID_EDIT_FILL), Cmd(ID_STROKE), Sep(), Cmd(ID_PATH_TO_SELECTION)});
    // A subset of ViewMenu: all five commands are also found there.
    InstallMenuResource(IDR_ZOOM_MENU, {Cmd(ID_ZOOM_IN), Cmd(ID_ZOOM_OUT), Sep(), Cmd(ID_ZOOM_TO_FIT),
                                        Cmd(ID_VIEW_NORMAL), Cmd(ID_ZOOM_TO_PRINT_SIZE)});
}
