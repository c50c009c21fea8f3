/*
 * Holds the command strings of the four origin tools and cuts the status prompt out of them.
 */
#include "src/filters/tools/FilterToolStrings.h"

const OCResourceModule* FilterToolStrings::Module()
{
    // Static, so that the returned pointer stays valid between calls.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {12938, "|Click| image to set lens flare origin\nLens Flare Tool"},
        {12937, "|Click| image to set origin\nRipple Tool"},
        {12936, "|Click| image to set blur origin\nRadial Blur Tool"},
        {12935, "|Click| image to set zoom origin\nZoom Blur Tool"},
    });
    return &module;
}

std::string FilterToolStrings::Prompt(int commandId)
{
    const std::string text = OCResString(UINT(commandId), Module()).str();
    // Without a line break, find gives npos and the whole text is returned.
    return text.substr(0, text.find('\n'));
}
