/*
 * Holds the Colour tab's texts in a table of string ids, handed out to callers as a pointer.
 */
#include "src/panels/colour/ColourTabStrings.h"

const OCResourceModule* ColourTabStrings::Module()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and the caller must not delete it.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_DRAG_TO_SET, "Drag to set %s value"},
        {825, "HSL"},
        {12421, "Foreground\\Background Colour Bar"},
        {12422, "Greyscale Colour Bar"},
        {12423, "RGB Colour Bar"},
        {16275, "Luminance"},
        {16420, "R"},
        {16421, "G"},
        {16422, "B"},
        {16423, "H"},
        {16424, "S"},
        {16425, "L"},
        {16426, "C"},
        {16427, "M"},
        {16428, "Y"},
        {16429, "K"},
        {16513, "HSL Colour Wheel"},
        {16514, "HSL Colour Box"},
        {61226, "HSB"},
        {61227, "B"},
        {61228, "H"},
        {61229, "S"},
    });
    return &module;
}
