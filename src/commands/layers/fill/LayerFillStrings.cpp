/*
 * Finds the command's text in a resource module built on first use and kept.
 */
#include "src/commands/layers/fill/LayerFillStrings.h"

const OCResourceModule* LayerFillStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_EDIT_FILL, "Edit Fill"},
    });
    return &module;
}

std::string LayerFillStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
