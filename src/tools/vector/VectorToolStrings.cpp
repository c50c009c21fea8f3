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
        {1163, "Set the width of the line to be created"},
        {2004, "Jagged contours along the line are evened out to give a smoother line"},
    });
    return &module;
}
