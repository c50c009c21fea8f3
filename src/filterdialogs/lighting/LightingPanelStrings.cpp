/*
 * Builds the string module on the first call and hands out that same one afterwards.
 */
#include "src/filterdialogs/lighting/LightingPanelStrings.h"

const OCResourceModule* LightingPanelStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {{16568, "Preferences\\LightingEffects"}});
    return &module;
}
