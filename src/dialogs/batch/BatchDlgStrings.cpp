/*
 * Keeps the batch dialog's texts in one string table and finds them by id, with Text going through
 * Module.
 */
#include "src/dialogs/batch/BatchDlgStrings.h"

const OCResourceModule* BatchDlgStrings::Module()
{
    // Built on the first call and kept until the program ends, so the pointer handed out stays
    // valid.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_NO_SOURCE, "Unspecified source folder"},
        {IDS_NUMBER_RANGE, "Please enter a number between %d and %d"},
        {IDS_NUMBER_PROMPT, "Please enter a number."},
        {IDS_BROWSE_SOURCE, "Select the folder of the pictures to process"},
        {IDS_BROWSE_DESTINATION, "Select the folder for the processed pictures"},
        {IDS_WIDTH, "Width:"},
        {IDS_HEIGHT, "Height:"},
        {IDS_MAX_WIDTH, "Max Width:"},
        {IDS_MAX_HEIGHT, "Max Height:"},
    });
    return &module;
}

std::string BatchDlgStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
