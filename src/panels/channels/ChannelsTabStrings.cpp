/*
 * Keeps the tab's texts in one table, which Text searches by number and other callers can pass to
 * OCResString themselves.
 */
#include "src/panels/channels/ChannelsTabStrings.h"

const OCResourceModule* ChannelsTabStrings::Module()
{
    // Built on the first call and kept until the program exits, so callers may hold on to the
    // returned pointer.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_RGB, "RGB"}, {IDS_RED, "Red"}, {IDS_GREEN, "Green"}, {IDS_BLUE, "Blue"}, {IDS_CMYK, "CMYK"},
        {IDS_CYAN, "Cyan"}, {IDS_MAGENTA, "Magenta"}, {IDS_YELLOW, "Yellow"}, {IDS_BLACK, "Black"},
        {IDS_GREY, "Grey"}, {IDS_TIP_HIDE_SHOW_CHANNEL, "Hide/Show Channel"},
        {12781, "New Channel\nNew Channel"},
        {12782, "Create selection from channel\nCreate selection from channel"},
        {12783, "Create channel from selection\nCreate channel from selection"},
    });
    return &module;
}

std::string ChannelsTabStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
