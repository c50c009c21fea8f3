// Texts of the shared controls.
#include "src/dialogs/controls/ControlsStrings.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// pointer but must not delete it. The blend-mode entries must keep the numbers used as nameId in
// the table of BlendModeList.cpp. The ampersand in the delete text marks its menu access key.
const OCResourceModule* ControlsStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_ENTER_NUMBER_BETWEEN, "Please enter a number between %U and %U"},
        {AFX_IDP_PARSE_REAL, "Please enter a number."},
        {248, "Clear"},
        {252, "Normal"},
        {253, "Dissolve"},
        {254, "Exclusion"},
        {255, "Lighten"},
        {256, "Darken"},
        {257, "Dodge"},
        {258, "Burn"},
        {259, "Screen"},
        {260, "Hue"},
        {261, "Saturation"},
        {263, "Soft Light"},
        {264, "Hard Light"},
        {265, "Difference"},
        {266, "Multiply"},
        {267, "Overlay"},
        {530, "Colour"},
        {531, "Lightness"},
        {862, "Add"},
        {863, "Subtract"},
        {746, "&Delete"},
        {985, "Behind"},
        {61233, "Crossfade"},
        {61235, "Lighter Colour"},
        {61236, "Darker Colour"},
    });
    return &module;
}
