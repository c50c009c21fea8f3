/*
 * Keeps the button texts in one table, built at the first call of Module, and looks them up by id.
 */
#include "src/panels/howto/HowToStrings.h"

const OCResourceModule* HowToStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_GUIDE_BACK, "Back"},
        {IDS_GUIDE_HOME, "Home"},
    });
    return &module;
}

std::string HowToStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
