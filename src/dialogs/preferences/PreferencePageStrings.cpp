// Texts of the preference pages: the Studio page's caption (title, then its description)
// and the texts of its controls.
#include "src/dialogs/preferences/PreferencePageStrings.h"

const OCResourceModule* PreferencePageStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {1432, "Studio\nChange All Studio Settings"},
        {4245, "Auto optimize tab sizes"},
        {4246, "Tabs Auto Collapse Order (Higher - least likely to collapse)"},
        {4247, "Move Up"},
        {4248, "Move Down"},
    });
    return &module;
}
