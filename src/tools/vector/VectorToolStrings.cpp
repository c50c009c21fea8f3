// Texts of the vector tools.
#include "src/tools/vector/VectorToolStrings.h"

const OCResourceModule* VectorToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {302, "Weight"},
        {304, "Opacity"},
        {305, "BlendMode"},
        {778, "Smoothness"},
        {780, "New Path"},
        {1110, "DrawMode"},
    });
    return &module;
}
