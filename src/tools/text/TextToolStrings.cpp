// Texts of the text tool.
#include "src/tools/text/TextToolStrings.h"

const OCResourceModule* TextToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {1063, "Set Text Layer Properties"},
    });
    return &module;
}
