/*
 * Supplies the Fill dialog's own strings from a table built on first use.
 */
#include "src/dialogs/fill/FillDialogStrings.h"

const OCResourceModule* FillDialogStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_PATTERN, "Pattern"},
        {IDS_SECTION, "Preferences\\FillDlg"},
    });
    return &module;
}
