/*
 * Looks up the shared commands' texts by id in a resource table built on the first call.
 */
#include "src/commands/base/CommandBaseStrings.h"

const OCResourceModule* CommandBaseStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_PAINT_TO_SELECT, "Paint to Select"},
    });
    return &module;
}

std::string CommandBaseStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
