/*
 * Keeps the menu text and tool tip of a command in one string, split at the line break.
 */
#include "src/panels/brushes/BrushTabStrings.h"

#include "src/panels/brushes/BrushTabCt.h"

const OCResourceModule* BrushTabStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {CBrushTabCt::ID_ADD_CATEGORY, "Add Category...\nCreate a new Brush Tip category"},
        {CBrushTabCt::ID_EDIT_CATEGORY, "Edit Category...\nEdit selected category"},
        {CBrushTabCt::ID_DELETE_CATEGORY, "Delete Category\nDelete selected category"},
    });
    return &module;
}

std::string BrushTabStrings::MenuText(UINT id)
{
    // ID_DELETE_CATEGORY gives "Delete Category"; a string without a line break comes back whole.
    const std::string text = OCResString(id, Module()).str();
    return text.substr(0, text.find('\n'));
}
