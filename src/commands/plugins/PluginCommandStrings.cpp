/*
 * Hands out the plug-in filter command's texts as one program-numbered table, built on first call.
 */
#include "src/commands/plugins/PluginCommandStrings.h"

const OCResourceModule* PluginCommandStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_FILTER, "Filter"},
        {IDS_APPLYING_FILTER, "Applying Filter, press ESC to abort"},
    });
    return &module;
}
