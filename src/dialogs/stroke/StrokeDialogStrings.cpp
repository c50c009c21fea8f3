/*
 * Builds the dialog's string table on the first call and returns the same module thereafter.
 */
#include "src/dialogs/stroke/StrokeDialogStrings.h"

const OCResourceModule* StrokeDialogStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_FOREGROUND, "Foreground"},
        {IDS_CUSTOM, "Custom"},
        {IDS_SECTION, "Preferences\\Outline"},
    });
    return &module;
}
