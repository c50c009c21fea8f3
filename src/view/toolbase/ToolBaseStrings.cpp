// Texts of the tool base.
#include "src/view/toolbase/ToolBaseStrings.h"

const OCResourceModule* ToolBaseStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {323, "Move Selection"},
    });
    return &module;
}
