/*
 * Keeps the path command names in one resource module, built on first use, from which Text()
 * fetches a name by its id.
 */
#include "src/commands/paths/PathCommandStrings.h"

const OCResourceModule* PathCommandStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_SELECTION_TO_PATH, "Selection to Path"},
        {IDS_DELETE_PATH, "Delete Path"},
        {IDS_DUPLICATE_PATH, "Duplicate Path"},
        {IDS_RENAME_PATH, "Rename Path"},
        {IDS_STROKE_PATH, "Stroke Path"},
    });
    return &module;
}

std::string PathCommandStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
