/*
 * Fills the string table with the English texts of the filter panels and their frame.
 */
#include "src/corvane/engine/PanelStrings.h"

namespace OndixCorvane {

// Some rows use bare numbers although the header names the same ids: 3019 is IDS_CHANNEL_RGB, 3113
// is IDS_CHANNEL_CMYK and 4106 is IDS_WB_AUTO. Changing such a constant means changing its row by
// hand, as the compiler will not notice a mismatch. "Custom" stands under both 1328 and 3147, so a
// new wording has to be entered twice. The "%s" in the mask tip marks where the mask's name goes.
void InstallPanelStrings(OCStringTable& table)
{
    table.Install({
        {IDS_TIP_EXPAND, "Expand/Collapse filter"},
        {IDS_TIP_ENABLE, "Enable/Disable this filter"},
        {IDS_TIP_BLACK_PICKER, "Set black level"},
        {IDS_PROMPT_DRAG_PANEL, "Drag this filter to move it within the profile"},
        {IDS_TIP_DELETE, "Remove this filter"},
        {IDS_TIP_WHITE_PICKER, "Set white level"},
        {IDS_PANEL_HIGHLIGHTS, "Highlights"},
        {IDS_MASK_NONE_TIP, "Mask: <none>"},
        {IDS_MASK_NONE, "None"},
        {IDS_MASK_NEW, "New Mask"},
        {IDS_MASK_EDIT, "Edit Mask"},
        {IDS_TIP_RESET, "Reset settings"},
        {IDS_MASK_TIP, "Mask: %s"},
        {IDS_WB_CUSTOM, "Custom"},
        {IDS_MASK_NEW_FROM, "New From"},
        {IDS_TIP_GREY_PICKER, "Set Grey level"},
        {3019, "RGB"},
        {3020, "Red"},
        {3021, "Green"},
        {3022, "Blue"},
        {3113, "CMYK"},
        {3114, "Cyan"},
        {3115, "Magenta"},
        {3116, "Yellow"},
        {3117, "Black"},
        {IDS_PANEL_OUTPUT_FORMAT, "Output Format"},
        {4104, "8 Bits/Channel"},
        {4105, "16 Bits/Channel"},
        {4106, "Auto"},
        {4107, "Camera"},
        {4108, "Raw"},
        {4109, "sRGB"},
        {4110, "Adobe RGB"},
        {4111, "Pro Photo"},
        {4112, "Wide Gamut"},
        {IDS_PANEL_COLOUR_TONE, "Colour and Tone"},
        {4114, "Clip"},
        {4115, "Neutral"},
        {4116, "Recovery"},
        {3142, "Cloudy"},
        {3143, "Shade"},
        {3144, "Daylight"},
        {3145, "Tungsten"},
        {3146, "Fluorescent"},
        {3147, "Custom"},
    });
}

} // namespace OndixCorvane
