// Texts of the vector tools.
#include "src/tools/vector/VectorToolStrings.h"

const OCResourceModule* VectorToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {780, "New Path"},
    });
    return &module;
}
