/*
 * Fills one resource module with the library's texts, default keys and pictures, and reads texts
 * back out of it by id. GetResourceModule does the filling once, on first use: built-in strings
 * first, then the translation file over the same table, then the accelerator table and the
 * pictures. LoadResourceString goes through GetResourceModule, so a caller needs no set-up step of
 * its own.
 */
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/SessionWindow.h"

#include "src/corvane/engine/CatalogueStrings.h"
#include "src/corvane/engine/EffectPanelStrings.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/LibraryPictures.h"

#include "platform/common/OCTranslationFile.h"
#include "platform/common/OCUserFolders.h"
#include "platform/ui/core/AccelResource.h"
#include "platform/ui/core/VirtualKeys.h"

namespace OndixCorvane {

// Two kinds of id share this one table: IDS_ values and the ID_CRVN_ command numbers, so no IDS_
// value may equal a command number listed here. Undo, for example, has its shortcut name under
// IDS_ACCEL_UNDO and its bar tooltip under 1091, the command itself. Texts with %d are format
// strings: a changed wording must keep the same number and type of placeholders, two for
// IDS_CROP_RATIO, where 3 and 2 give "3:2".
void InstallSessionStrings(OCStringTable& table)
{
    table.Install({
        {IDS_PROFILE_EXTENSION, ".crf"},
        {IDS_PROFILE_FILTER, "Corvane Profile (*.crf)|*.crf||"},
        {IDS_CORVANE, "Corvane"},
        {IDS_SAVE_MASK, "Do you want to save changes to mask?"},
        {IDS_SAVE_CROP, "Do you want to save changes to your crop?"},
        {IDS_SAVE_SPOT, "Do you want to save changes to spot repair?"},
        {IDS_SAVE_REDEYE, "Do you want to save changes to red eye?"},
        {IDS_SETTINGS_DAMAGED, "Part of the photo workspace's settings file could not be read and was left out:"},
        {IDS_SETTINGS_KEPT_ASIDE,
         "The photo workspace's settings file could not be read. It was kept, unchanged, as:"},
        {IDS_SETTINGS_NOT_SAVED,
         "The photo workspace's settings file could not be read or kept aside, so it was not replaced:"},
        {IDS_PROFILE_FILE_DAMAGED, "Part of the profile file could not be read and was left out:"},
        {IDS_MANAGE_FAVOURITES, "Manage Favourites..."},
        {IDS_MOVE_FAVOURITE, "Move..."},
        {IDS_COPY_FAVOURITE, "Copy..."},
        {IDS_NEW_CATEGORY, "New Category"},
        {IDS_PROFILE_NOT_WRITTEN, "The profile file could not be written; the file there, if any, was left as it was:"},
        {IDS_PROFILE_NOT_READ, "The profile file could not be read; nothing was imported:"},
        {IDS_GLOBAL_GROUP, "Global"},
        {IDS_MEDIA_IMAGES, "Images"},
        {IDS_MEDIA_COUNT, "%d images"},
        {IDS_MEDIA_BAD_SIZE, "Please enter sizes of at least 1 pixel."},
        {IDS_VIEW_BEFORE, "Before"},
        {IDS_VIEW_AFTER, "After"},
        {IDS_FULL_IMAGE, "Full Image"},
        {IDS_PROMPT_REDEYE, "Click in image to auto-select red-eye or drag to define rectangular area"},
        {IDS_PROMPT_STRAIGHTEN, "Click and drag a line against which to straighten the image"},
        {IDS_PROMPT_ASPECT, "Click and drag a rectangle to define the crop"},
        {IDS_PROMPT_PATH, "Drag control nodes to define path"},
        {IDS_CROP_TITLE, "Crop and Straighten"},
        {IDS_CROP_RATIO, "%d:%d"},
        {IDS_CROP_ORIGINAL, "Original"},
        {IDS_OUT_OF_MEMORY, "Out of memory"},
        {IDS_RENDER_MEMORY, "There is insufficient memory for this operation. If this problem persists you may wish to "
                            "resample your image to make it more manageable."},
        {IDS_SAVE_IMAGE, "Save changes to image?"},
        {IDS_SAVE_IMAGES, "Save changes to images?"},
        {IDS_RENDERING, "Rendering filter(s)"},
        {IDS_COMMIT_TRIAL, "Would you like to commit filters in the trial zone?"},
        {IDS_RAW_UNREADABLE, "The camera raw file could not be opened."},
        {IDS_RAW_FILES, "Raw files"},
        {IDS_IMPORT_RAW, "Import Raw"},
        // Names of the commands in the keyboard context.
        {IDS_ACCEL_UNDO, "Undo"},
        {IDS_ACCEL_REDO, "Redo"},
        {IDS_ACCEL_ZOOMIN, "Zoom in"},
        {IDS_ACCEL_ZOOMOUT, "Zoom out"},
        {IDS_ACCEL_ZOOMTOFIT, "Zoom to fit"},
        {IDS_ACCEL_LOUPE, "Pan tool"},
        {IDS_ACCEL_MASK, "Mask:"},
        {IDS_ACCEL_REDEYE, "Red Eye"},
        {IDS_ACCEL_SPOT, "Spot Repair"},
        {IDS_ACCEL_CROP, "Crop and Straighten"},
        {IDS_ACCEL_TILEH, "Tile horizontal"},
        {IDS_ACCEL_TILEV, "Tile vertical"},
        {IDS_ACCEL_SPLITH, "Split horizontal"},
        {IDS_ACCEL_SPLITV, "Split vertical"},
        {IDS_ACCEL_HISTOGRAM, "Histogram"},
        // Tooltips and prompts of the tools-and-views bar, under the ids of its commands.
        {ID_CRVN_PAN, "Pan tool"},
        {ID_CRVN_REDEYE, "Red-eye tool"},
        {ID_CRVN_SPOT, "Spot-repair tool"},
        {ID_CRVN_CROP, "Crop and Straighten tool"},
        {ID_CRVN_UNDO, "Undo"},
        {ID_CRVN_REDO, "Redo"},
        {ID_CRVN_LOUPE, "View the whole image after filters applied"},
        {ID_CRVN_SPLITH, "View before and after split horizontally"},
        {ID_CRVN_SPLITV, "View before and after split vertically"},
        {ID_CRVN_TILEH, "View before and after horizontally side by side"},
        {ID_CRVN_TILEV, "View before and after vertically side by side"},
        {ID_CRVN_ZOOMOUT, "Zoom out"},
        {ID_CRVN_ZOOMCOMBO, "Zoom Percent"},
        {ID_CRVN_ZOOMIN, "Zoom in"},
        {ID_CRVN_ZOOMRECT, "Zoom to selected rectangle"},
        {ID_CRVN_MASK, "Mask\nMask"},
        {ID_CRVN_HISTOGRAM, "Enable/Disable Histogram"},
    });
}

namespace {

// Six of the fifteen commands in CorvaneSubContext get a key here; the other nine, such as crop
// and histogram, start without one. Several keys may send one command: zoom in answers to Ctrl
// with the keypad plus and with the main keyboard's plus. Enter is bound here although
// ID_CRVN_ENTER has no row in that group.
std::vector<ACCEL> DefaultKeys()
{
    // FVIRTKEY makes the key field a virtual-key code instead of a character; letters and digits
    // work as literals because their virtual-key codes equal the uppercase ASCII values.
    constexpr BYTE ctrl = FVIRTKEY | FCONTROL;
    return {
        {ctrl, 'Z', ID_CRVN_UNDO},
        {ctrl, 'Y', ID_CRVN_REDO},
        {FVIRTKEY, VK_SPACE, ID_CRVN_LOUPE},
        {ctrl, VK_SPACE, ID_CRVN_LOUPE},
        {ctrl, VK_ADD, ID_CRVN_ZOOMIN},
        {ctrl, VK_OEM_PLUS, ID_CRVN_ZOOMIN},
        {ctrl, VK_OEM_MINUS, ID_CRVN_ZOOMOUT},
        {ctrl, VK_SUBTRACT, ID_CRVN_ZOOMOUT},
        {FVIRTKEY, VK_HOME, ID_CRVN_ZOOMTOFIT},
        {ctrl, '3', ID_CRVN_ZOOMTOFIT},
        {FVIRTKEY, VK_RETURN, ID_CRVN_ENTER},
    };
}

} // namespace

// Puts every text into the module's single string table, so the ids used by the five Install
// functions share one number space.
void InstallLibraryTexts(OCResourceModule& module, const std::filesystem::path& translation)
{
    InstallSessionStrings(module.GetStringTable());
    InstallCatalogueStrings(module.GetStringTable());
    InstallPanelStrings(module.GetStringTable());
    InstallEffectPanelStrings(module.GetStringTable());
    InstallPaneStrings(module.GetStringTable());
    // Comes last, so the file is read into a table that already holds all the built-in texts.
    OCLoadTranslationFile(translation, module.GetStringTable());
}

// The static's initializer runs once even if several threads make the first call together; the
// others wait until the module is filled. Nothing called from inside it may call GetResourceModule
// or LoadResourceString, since re-entering a static's initialization is undefined behaviour. That
// is why the helpers are handed the module directly.
const OCResourceModule* GetResourceModule()
{
    static const OCResourceModule* module = [] {
        // Static, so the address returned below stays valid after the lambda ends, until static
        // destruction at program exit. Callers share this object and must not delete it.
        static OCResourceModule resources;
        const std::filesystem::path folder = OCProgramFolder();
        // With no program folder the path stays empty; joining an empty folder to the file name
        // would give a bare relative name, looked up in the current working directory.
        InstallLibraryTexts(resources, folder.empty() ? std::filesystem::path() : folder / kCorvaneTranslationFileName);
        InstallAcceleratorResource(IDR_CORVANE_ACCELERATORS, DefaultKeys(), &resources);
        InstallLibraryPictures(resources);
        return &resources;
    }();
    return module;
}

// Names the library's own module explicitly and returns the text as a separate std::string. The
// first call also pays for building the module, including reading the translation file.
std::string LoadResourceString(UINT id) { return OCResString(id, GetResourceModule()).str(); }

} // namespace OndixCorvane
