/*
 * Maps the string ids to their English texts in one static module, built on the first call and
 * shared by every later one.
 */
#include "src/dialogs/modifyselection/ModifySelectionStrings.h"

const OCResourceModule* ModifySelectionStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_MARQUEE, "Marquee"},
        {IDS_OVERLAY, "Overlay"},
        {IDS_GREYSCALE, "Greyscale"},
        {IDS_BLACK_MATTE, "Black Matte"},
        {IDS_WHITE_MATTE, "White Matte"},
        {IDS_SECTION, "Preferences\\ModifySelection"},
    });
    return &module;
}
