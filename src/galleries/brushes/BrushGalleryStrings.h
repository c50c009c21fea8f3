#pragma once
// The brush gallery's resource module.
#include "platform/common/ResString.h"

namespace BrushGalleryStrings {
constexpr UINT IDS_BRUSH_OPTIONS = 320;    // "Brush Options..." (the settings' module)
constexpr UINT IDS_DELETE_BRUSH = 321;     // "Delete Brush" (the settings' module)
constexpr UINT IDS_DEFINE_BRUSH = 322;     // "Define Brush..."
constexpr UINT IDS_NEW_BRUSH = 330;        // "New Brush..." (the settings' module)
constexpr UINT IDS_BRUSH_TIPS_DIR = 331;   // "BrushTipsDir"
constexpr UINT IDS_ADD_CATEGORY = 791;     // "Add Category..."
constexpr UINT IDS_EDIT_CATEGORY = 792;    // "Edit Category..."
constexpr UINT IDS_DELETE_CATEGORY = 793;  // "Delete Category"
constexpr UINT IDS_RENAME = 980;           // "Rename..."
constexpr UINT IDS_CONFIRM_DELETE = 1418;  // "Are you sure you want to delete the selected brush?"

const OCResourceModule* Module();
// A text of this module or, for the three ids shared with the settings, of the settings' module.
std::string Text(UINT id);
} // namespace BrushGalleryStrings
