/*
 * Builds the gallery's text table once, on first use, and looks texts up by id.
 */
#include "src/galleries/brushes/BrushGalleryStrings.h"

#include "src/settings/SettingsStrings.h"

const OCResourceModule* BrushGalleryStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_DEFINE_BRUSH, "Define Brush..."},
        {IDS_BRUSH_TIPS_DIR, "BrushTipsDir"},
        {IDS_ADD_CATEGORY, "Add Category..."},
        {IDS_EDIT_CATEGORY, "Edit Category..."},
        {IDS_DELETE_CATEGORY, "Delete Category"},
        {IDS_RENAME, "Rename..."},
        {IDS_CONFIRM_DELETE, "Are you sure you want to delete the selected brush?"},
    });
    return &module;
}

std::string BrushGalleryStrings::Text(UINT id)
{
    // These three ids are missing from the table above, so they must be sent to the settings'
    // module; any other id is looked up here.
    if (id == IDS_BRUSH_OPTIONS || id == IDS_DELETE_BRUSH || id == IDS_NEW_BRUSH)
        return OCResString(id, SettingsStrings::Module());
    return OCResString(id, Module());
}
