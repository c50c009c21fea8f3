/*
 * Finds the gallery framework's texts by id, sending three ids to the settings' module and the
 * rest to a table of its own.
 */
#include "src/galleries/core/GalleryStrings.h"

#include "src/settings/SettingsStrings.h"

const OCResourceModule* GalleryStrings::Module()
{
    // Built on the first call and kept until the program ends, so the returned pointer can be
    // held.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_ADD_ITEM, "Add Item"},
        {IDS_EDIT_ITEM, "Edit Item..."},
        {IDS_DELETE_ITEM, "Delete Item"},
        {IDS_ITEM, "Item"},
        {IDS_CATEGORY, "Category"},
        {IDS_EDIT_CATEGORY, "Edit Category..."},
        {IDS_CONFIRM_DELETE_ALL, "Are you sure you want to delete all the items in this category?"},
        {IDS_ENTER_NAME, "Please enter a name"},
        {IDS_DELETE_FAILED, "The category file could not be deleted:\n\n%s"},
        {IDS_RENAME_FAILED, "The category file could not be renamed:\n\n%s"},
        {IDS_TOOL_PRESETS_DIR, "ToolPresetsDir"},
        {IDS_NEW_MACRO, "New Macro"},
    });
    return &module;
}

std::string GalleryStrings::Text(UINT id)
{
    if (id == IDS_ADD_CATEGORY || id == IDS_DELETE_CATEGORY || id == IDS_DIRECTORIES)
        return OCResString(id, SettingsStrings::Module());
    return OCResString(id, Module());
}
