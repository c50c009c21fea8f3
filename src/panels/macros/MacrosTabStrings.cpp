// Texts of the Macros tab.
#include "src/panels/macros/MacrosTabStrings.h"

// Builds the table on the first call and returns the same static object from then on, so callers
// may keep the pointer. The numbers must stay equal to the command ids in CMacrosCt, by which the
// tab looks up its tips.
const OCResourceModule* MacrosTabStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {12228, "Stop Recording\nStop Recording"},
        {12230, "Play\nPlay"},
        {12231, "New Category\nNew Category"},
        {12232, "New Macro\nNew Macro"},
        {12233, "Delete\nDelete"},
        {12265, "Start Recording\nStart Recording"},
        {12277, "Macro Options\nMacro Options"},
        {12278, "Edit Category\nEdit Category"},
        {12279, "Delete Category\nDelete Category"},
        {IDS_CONFIRM_DELETE_MACRO, "Are you sure you want to delete the selected macro?"},
    });
    return &module;
}

std::string MacrosTabStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
