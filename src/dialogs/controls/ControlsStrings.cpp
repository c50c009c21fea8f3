// Texts of the shared controls.
#include "src/dialogs/controls/ControlsStrings.h"

const OCResourceModule* ControlsStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_ENTER_NUMBER_BETWEEN, "Please enter a number between %U and %U"},
        {AFX_IDP_PARSE_REAL, "Please enter a number."},
    });
    return &module;
}
