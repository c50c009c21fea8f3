#pragma once
// The galleries' resource module: menu texts, names and questions of the preset framework.
#include "platform/common/ResString.h"

namespace GalleryStrings {
constexpr UINT IDS_ADD_ITEM = 794;         // "Add Item"
constexpr UINT IDS_EDIT_ITEM = 795;        // "Edit Item..."
constexpr UINT IDS_DELETE_ITEM = 796;      // "Delete Item"
constexpr UINT IDS_ADD_CATEGORY = 223;     // "Add Category..." (the settings' module)
constexpr UINT IDS_DELETE_CATEGORY = 224;  // "Delete Category" (the settings' module)
constexpr UINT IDS_DIRECTORIES = 202;      // "Directories" (the settings' module)
constexpr UINT IDS_ITEM = 27150;           // "Item"
constexpr UINT IDS_CATEGORY = 27151;       // "Category"
constexpr UINT IDS_EDIT_CATEGORY = 27152;  // "Edit Category..."
constexpr UINT IDS_CONFIRM_DELETE_ALL = 27153;
constexpr UINT IDS_ENTER_NAME = 27154;     // "Please enter a name"
constexpr UINT IDS_DELETE_FAILED = 27155;  // a category file that could not be deleted
constexpr UINT IDS_RENAME_FAILED = 27156;  // a category file that could not be renamed
constexpr UINT IDS_TOOL_PRESETS_DIR = 27159; // "ToolPresetsDir"
constexpr UINT IDS_NEW_MACRO = 1133;       // "New Macro"

const OCResourceModule* Module();
// A text of this module or, for the three shared ids, of the settings' module.
std::string Text(UINT id);
} // namespace GalleryStrings
