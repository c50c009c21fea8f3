/*
 * Supplies the table that links string ids to the adjustment dialogs' texts and registry section
 * paths, built once and shared by all callers of Module.
 */
#include "src/filterdialogs/base/FilterDialogStrings.h"

const OCResourceModule* FilterDialogStrings::Module()
{
    // A function-local static is initialised on the first call and lives until the program ends,
    // so the returned pointer stays valid and must not be deleted. The entries written as bare
    // numbers have no named constant in the header, so code that needs them has to use the same
    // numbers.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_CYAN, "Cyan"},
        {IDS_YELLOW, "Yellow"},
        {IDS_MAGENTA, "Magenta"},
        {IDS_BLACK, "Black"},
        {IDS_GENERATING_HISTOGRAM, "Generating Histogram"},
        {IDS_RED, "Red"},
        {IDS_BLUE, "Blue"},
        {IDS_GREEN, "Green"},
        {IDS_GREY, "Grey"},
        {IDS_SECTION_LEVELS, "Preferences\\Levels"},
        {IDS_SECTION_HSL, "Preferences\\HSL"},
        {IDS_SECTION_BRIGHTNESS_CONTRAST, "Preferences\\BrightnessContrast"},
        {IDS_SECTION_POSTERIZE, "Preferences\\Posterize"},
        {IDS_SECTION_THRESHOLD, "Preferences\\Threshold"},
        {IDS_SECTION_LENS_FILTER, "Preferences\\LensFilter"},
        {IDS_SECTION_CURVES, "Preferences\\Curves"},
        {IDS_SECTION_COLOUR_BALANCE, "Preferences\\ColourBalance"},
        {16333, "Warm Filter 1"},
        {16334, "Warm Filter 2"},
        {16335, "Cool Filter 1"},
        {16336, "Cool Filter 2"},
        {16337, "Cold"},
        {16338, "Sepia/Coffee"},
        {16339, "Red"},
        {16340, "Yellow"},
        {16341, "Orange"},
    });
    return &module;
}
