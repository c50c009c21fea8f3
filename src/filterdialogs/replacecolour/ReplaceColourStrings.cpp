/*
 * Builds one table of texts by id on the first call of Module and returns the same pointer from
 * then on.
 */
#include "src/filterdialogs/replacecolour/ReplaceColourStrings.h"

const OCResourceModule* ReplaceColourStrings::Module()
{
    // Ids 16588 and 16589 match the dialogs' kSectionId values.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {16588, "Preferences\\Colour Range"},
        {16589, "Preferences\\Replace Colour"},
        {IDS_HIGHLIGHTS, "Highlights"},
        {IDS_MIDTONES, "Midtones"},
        {IDS_SHADOWS, "Shadows"},
        {IDS_SAMPLED_COLOURS, "Sampled Colours"},
        {IDS_BLACK_MATTE, "Black Matte"},
        {IDS_WHITE_MATTE, "White Matte"},
    });
    return &module;
}
