/*
 * Resolves the channel commands' names by id from a table built once, on the first call of Module.
 */
#include "src/commands/channels/ChannelCommandStrings.h"

const OCResourceModule* ChannelCommandStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_NEW_CHANNEL, "New Channel"},
        {IDS_SET_CHANNEL_PROPERTIES, "Set Channel Properties"},
    });
    return &module;
}

std::string ChannelCommandStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
