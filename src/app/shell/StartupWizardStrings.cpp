/*
 * Keeps the wizard's texts in one resource module and looks them up by id.
 */
#include "src/app/shell/StartupWizardStrings.h"

const OCResourceModule* StartupWizardStrings::Module()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays
    // valid.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_NEW_IMAGE, "Start New Image"},
        {IDS_NEW_ANIMATION, "Start New Animation"},
        {IDS_HDR_MERGE, "HDR Photo Merge"},
        {IDS_OPEN_ORGANIZER, "Open Lumivex Organizer"},
        {IDS_DEFAULT_PROFILE, "<Default Profile>"},
        {IDS_CURRENT_PROFILE, "<Current Profile>"},
    });
    return &module;
}

std::string StartupWizardStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
