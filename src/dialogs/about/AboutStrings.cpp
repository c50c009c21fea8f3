/*
 * Builds the version line's resource module on the first call and returns that same object
 * afterwards.
 */
#include "src/dialogs/about/AboutStrings.h"

const OCResourceModule* AboutStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {16433, "%=ProductName% %=FileVersion% (%=BuildPlatform%), %=CompanyName%. Built %s %s"},
    });
    return &module;
}
