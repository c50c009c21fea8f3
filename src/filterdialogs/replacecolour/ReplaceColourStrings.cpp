#include "src/filterdialogs/replacecolour/ReplaceColourStrings.h"

const OCResourceModule* ReplaceColourStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {{16589, "Preferences\\Replace Colour"}});
    return &module;
}
