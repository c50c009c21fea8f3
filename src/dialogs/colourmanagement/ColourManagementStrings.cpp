/*
 * Supplies the texts that the model looks up by number, from one table built on the first call of
 * Module() and kept until the program ends, so the returned pointer stays valid.
 */
#include "src/dialogs/colourmanagement/ColourManagementStrings.h"

const OCResourceModule* ColourManagementStrings::Module()
{
    // The ids 949 to 953 must match those HintFor returns.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {948, "sRGB Logical Color Space"},
        {949, "Switch colour management on to show pictures in the colours their profiles describe."},
        {950, "The colour space in which RGB pictures are edited."},
        {951, "The profile that describes your monitor."},
        {952, "The printer profile whose output is simulated on screen."},
        {953, "Show on screen how the picture will look when printed with the printer profile."},
        {17960, "NO CMYK FILES"},
        {17961, " (internal)"},
    });
    return &module;
}
