#pragma once
// Command ids of the File menu. A command id is also the string-table id of the
// command's status-bar prompt and, after a line break, its tooltip.
// The menu's commands that the window framework defines (ID_FILE_NEW, ID_FILE_OPEN, ...) keep
// the framework's ids, from platform/ui/core/AfxCommandIds.h.
#include "platform/win/WinTypes.h"

constexpr UINT ID_FILE_REVERT = 12132;
constexpr UINT ID_FILE_NEW_FROM_WIZARD = 12793;
constexpr UINT ID_FILE_ORGANIZER = 12792;
constexpr UINT ID_FILE_CLOSE_ALL = 12281;
constexpr UINT ID_FILE_SEND = 12516;
constexpr UINT ID_FILE_SELECT_SOURCE = 11894;
constexpr UINT ID_FILE_ACQUIRE = 11895;
constexpr UINT ID_SNAPGRAB_OPTIONS = 12534;
constexpr UINT ID_SNAPGRAB_START = 12533;
constexpr UINT ID_FILE_EXPORT = 11782;
constexpr UINT ID_FILE_EXPORTOPTIMIZER = 11976;
constexpr UINT ID_PUBLISH_AS_PDF = 12212;
constexpr UINT ID_FILE_PREVIEW_BROWSER = 11914;
constexpr UINT ID_FILE_HDR = 12680;
constexpr UINT ID_CONVERT_TO_ANIMATION = 12305;
constexpr UINT ID_FILE_EXIFINFO = 12266;
constexpr UINT ID_FILE_BATCH = 12236;
constexpr UINT ID_COLOUR_MANAGEMENT = 12215;
constexpr UINT ID_FILE_PREFERENCES = 11892;
// Print (ID_FILE_PRINT) is the framework's.
// In no menu: the gallery-name translation files.
constexpr UINT ID_IMPORT_STRINGS = 12939;
constexpr UINT ID_EXPORT_STRINGS = 12940;
