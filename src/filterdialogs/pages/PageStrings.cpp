#include "src/filterdialogs/pages/PageStrings.h"

const OCResourceModule* PageStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {731, "Reds"},
        {732, "Yellows"},
        {733, "Greens"},
        {734, "Cyans"},
        {735, "Blues"},
        {736, "Magentas"},
        {742, "Whites"},
        {743, "Neutrals"},
        {744, "Blacks"},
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
