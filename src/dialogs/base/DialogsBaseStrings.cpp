// Texts of the dialog bases.
#include "src/dialogs/base/DialogsBaseStrings.h"

const OCResourceModule* DialogsBaseStrings::Module()
{
    // Created on the first call and shared by later ones; callers must not delete it.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_WINDOW_POSITION, "WindowPosition"},
    });
    return &module;
}
