// Texts of the tool base.
#include "src/view/toolbase/ToolBaseStrings.h"

// The table is built on the first call and then shared, so callers get the same pointer each time.
// CMoveSelectionCmd::GetDescription looks up its text here by id 323.
const OCResourceModule* ToolBaseStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {323, "Move Selection"},
        // Captions of the tools' option bars.
        {867, "Frequency:"},
        {886, "Contrast:"},
        {1139, "Flow:"},
        {1433, "Diameter:"},
        {1451, "Brush:"},
        {1462, "Mode:"},
        {1463, "Exposure:"},
        {1466, "Limits:"},
        {1467, "Sampling:"},
        {4212, "Size:"},
        {4214, "Pattern:"},
        {4219, "Tones:"},
    });
    return &module;
}
