#include "src/filterdialogs/base/FilterDialogStrings.h"

const OCResourceModule* FilterDialogStrings::Module()
{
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
    });
    return &module;
}
