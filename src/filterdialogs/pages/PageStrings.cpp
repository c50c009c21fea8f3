/*
 * Looks up the pages' texts by resource number: four come from a table built on first use,
 * "Custom" from the program's own strings.
 */
#include "src/filterdialogs/pages/PageStrings.h"

const OCResourceModule* PageStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_SECTION_BLEND_OPTIONS, "Preferences\\FilterBlendOptions"},
        {IDS_PRESET_NAME, "Preset Name"},
        {IDS_CONSTANT, "Constant"},
        {IDS_DEFAULT, "Default"},
    });
    return &module;
}

std::string PageStrings::Text(UINT id)
{
    return id == IDS_CUSTOM ? OCResString(id).str() : OCResString(id, Module()).str();
}
