// Texts of the docking farm and the window commands: the studio tabs' titles, the items of a
// tab header's menu and the Close All question.
#include "src/app/shell/DockStrings.h"

const OCResourceModule* DockStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {561, "Colour"}, {1364, "Swatches"}, {562, "Brush Tip"}, {754, "Instant Effects"},
        {1382, "Character"}, {1391, "Documents"}, {1077, "Histogram"}, {1398, "How To"},
        {596, "History"}, {564, "Navigator"}, {563, "Layers"}, {984, "Paths"},
        {12201, "Macros"}, {16282, "Channels"}, {1409, "Tool Presets"}, {16394, "Adjustments"},
        {565, "Animation"},
        {1366, "Collapse"}, {1367, "Expand"}, {1404, "Close"}, {1368, "Help"},
    });
    return &module;
}
