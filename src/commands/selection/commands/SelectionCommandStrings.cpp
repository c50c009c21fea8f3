/*
 * Pairs the selection commands' string ids with their English texts and looks a text up by id.
 * Text goes through Module, so the table is built by whichever call comes first.
 */
#include "src/commands/selection/commands/SelectionCommandStrings.h"

// The table is a function-local static: it is built once, on the first call, and the pointer
// answered stays good until the program ends. Some texts stand under two ids, such as "Contract
// Selection" under 314 and 15647, so changing one leaves the other as it was.
const OCResourceModule* SelectionCommandStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_NEW_SELECTION, "New Selection"},
        {IDS_EXTRACT_MATTE, "Extract"},
        {IDS_MODIFY_SELECTION, "Modify Selection"},
        {IDS_INVERT_SELECTION_PROGRESS, "Invert Selection"},
        {IDS_CONTRACT_SELECTION, "Contract Selection"},
        {IDS_EXPAND_SELECTION, "Expand Selection"},
        {IDS_SIMILAR_SELECTION_PROGRESS, "Similar Selection"},
        {IDS_SELECT_ALL, "Select All"},
        {IDS_SELECTION_BORDER, "Selection Border"},
        {IDS_SMOOTH_SELECTION, "Smooth Selection"},
        {IDS_THRESHOLD_SELECTION, "Threshold Selection"},
        {IDS_COLOUR_RANGE, "Colour Range"},
        {IDS_POLYGON_SELECTION, "Polygon Selection"},
        {IDS_DESELECT_SELECTION, "Deselect Selection"},
        {IDS_FEATHER_SELECTION, "Feather Selection"},
        {IDS_GROW_SELECTION, "Grow Selection"},
        {IDS_SELECT_SIMILAR, "Select Similar"},
        {IDS_SAVE_SELECTION, "Save Selection"},
        {IDS_LOAD_SELECTION, "Load Selection"},
        {IDS_RECTANGULAR_SELECTION, "Create Rectangular Selection"},
        {IDS_DELETE_ALPHA_CHANNEL, "Delete Alpha Channel"},
        {IDS_RESELECT, "Reselect"},
        {IDS_CREATE_SELECTION, "Create Selection"},
        {IDS_INVERT_SELECTION, "Invert Selection"},
        {IDS_CONTRACT_TITLE, "Contract Selection"},
        {IDS_EXPAND_TITLE, "Expand Selection"},
        {IDS_FEATHER_TITLE, "Feather Selection"},
        {IDS_BORDER_TITLE, "Border"},
        {IDS_SMOOTH_TITLE, "Smooth Selection"},
        {IDS_THRESHOLD_TITLE, "Threshold Selection"},
        {IDS_THRESHOLD_LABEL, "Threshold"},
    });
    return &module;
}

// Passes this module along with the id, so the lookup is tied to the table above.
std::string SelectionCommandStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
