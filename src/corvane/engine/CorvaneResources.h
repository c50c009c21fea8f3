#pragma once
// The library's resource module: its own string table and its accelerator resource, kept
// apart from the program's because their ids repeat the program's ids. Built on first use,
// with the texts of the library's translation file beside the program when there is one.
#include "platform/common/ResString.h"

#include <filesystem>

namespace OndixCorvane {

// String ids of the library's table.
constexpr UINT IDS_CORVANE = 1072;
constexpr UINT IDS_PROFILE_EXTENSION = 1026;
constexpr UINT IDS_PROFILE_FILTER = 1028;
// Questions on leaving a tool mode with edits.
constexpr UINT IDS_SAVE_MASK = 1001;
constexpr UINT IDS_SAVE_CROP = 1007;
constexpr UINT IDS_SAVE_SPOT = 1009;
constexpr UINT IDS_SAVE_REDEYE = 1012;
// A camera raw image that cannot be read.
constexpr UINT IDS_RAW_UNREADABLE = 1395;
constexpr UINT IDS_RAW_FILES = 4117;
constexpr UINT IDS_IMPORT_RAW = 4118;
// The settings file: damaged parts dropped, an unreadable file kept aside or left alone.
constexpr UINT IDS_SETTINGS_DAMAGED = 1396;
constexpr UINT IDS_SETTINGS_KEPT_ASIDE = 1397;
constexpr UINT IDS_SETTINGS_NOT_SAVED = 1398;
// A profile file: damaged parts dropped.
constexpr UINT IDS_PROFILE_FILE_DAMAGED = 1399;
// Managing favourites: the palette's menu, the manager's texts and its failures.
constexpr UINT IDS_MANAGE_FAVOURITES = 1015;
constexpr UINT IDS_MOVE_FAVOURITE = 1018;
constexpr UINT IDS_COPY_FAVOURITE = 1023;
constexpr UINT IDS_NEW_CATEGORY = 1025;
constexpr UINT IDS_PROFILE_NOT_WRITTEN = 1400;
constexpr UINT IDS_PROFILE_NOT_READ = 1401;
// A source image a render cannot take.
constexpr UINT IDS_OUT_OF_MEMORY = 1079;
// A render that failed for want of memory.
constexpr UINT IDS_RENDER_MEMORY = 1081;
// The session dialog's texts.
constexpr UINT IDS_SAVE_IMAGE = 1096;
constexpr UINT IDS_SAVE_IMAGES = 1381;
constexpr UINT IDS_RENDERING = 1087;
// The media list: its pane's title and the count of the images it shows.
constexpr UINT IDS_MEDIA_IMAGES = 1010;
constexpr UINT IDS_MEDIA_COUNT = 1082;
constexpr UINT IDS_MEDIA_BAD_SIZE = 1402;
// The mask group name of edits that apply to the whole image.
constexpr UINT IDS_GLOBAL_GROUP = 1088;
// The image view's labels of the side-by-side comparison.
constexpr UINT IDS_VIEW_BEFORE = 3078;
constexpr UINT IDS_VIEW_AFTER = 3186;
// Prompts of the status line while a tool or a request waits for the mouse.
constexpr UINT IDS_PROMPT_REDEYE = 1024;
constexpr UINT IDS_PROMPT_STRAIGHTEN = 3181;
constexpr UINT IDS_PROMPT_ASPECT = 3182;
constexpr UINT IDS_PROMPT_PATH = 1326;
// The zoom box's entry that fits the image into the view.
constexpr UINT IDS_FULL_IMAGE = 1049;
// The crop panel: its title, the aspect list's ratio form (width, height) and first entry.
constexpr UINT IDS_CROP_TITLE = 3003;
constexpr UINT IDS_CROP_RATIO = 3000;
constexpr UINT IDS_CROP_ORIGINAL = 3001;
// Names of the commands in the library's keyboard context.
constexpr UINT IDS_ACCEL_UNDO = 1068;
constexpr UINT IDS_ACCEL_REDO = 1070;
constexpr UINT IDS_ACCEL_ZOOMIN = 1073;
constexpr UINT IDS_ACCEL_ZOOMOUT = 1075;
constexpr UINT IDS_ACCEL_ZOOMTOFIT = 1076;
constexpr UINT IDS_ACCEL_LOUPE = 1077;
constexpr UINT IDS_ACCEL_MASK = 1093;
constexpr UINT IDS_ACCEL_REDEYE = 3012;
constexpr UINT IDS_ACCEL_SPOT = 4095;
constexpr UINT IDS_ACCEL_CROP = 4096;
constexpr UINT IDS_ACCEL_TILEH = 4097;
constexpr UINT IDS_ACCEL_TILEV = 4098;
constexpr UINT IDS_ACCEL_SPLITH = 4099;
constexpr UINT IDS_ACCEL_SPLITV = 4100;
constexpr UINT IDS_ACCEL_HISTOGRAM = 4101;

// The library's accelerator resource: the default keys of its commands.
constexpr UINT IDR_CORVANE_ACCELERATORS = 1155;

constexpr const char* kCorvaneTranslationFileName = "OndixCorvaneLoc.strings";

const OCResourceModule* GetResourceModule();
// The session's own texts (the others come from the catalogue, panel and pane lists).
void InstallSessionStrings(OCStringTable& table);
// Fills a module's table with the library's built-in texts, then the translation file's
// (when it can be read), which win.
void InstallLibraryTexts(OCResourceModule& module, const std::filesystem::path& translation);
// A text of the library's string table.
std::string LoadResourceString(UINT id);

} // namespace OndixCorvane
