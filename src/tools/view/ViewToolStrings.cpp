// Texts of the view tools.
#include "src/tools/view/ViewToolStrings.h"

// The table is a function-local static: it is built on the first call and lives to the program's
// end, so callers may keep the returned pointer and need not free it.
const OCResourceModule* ViewToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {205, "|Click and drag| to measure distance between points.\nMeasure Tool"},
        {580, "Origin(%p), Length %h, Angle %u"},
        {715, "Guide: %U"},
        {716, "Delete guide"},
        {61221, "Add Guide"},
        {61222, "Move Guide"},
        {61223, "Delete Guide"},
        {717, "Ruler Origin: %p"},
        {1376, "ZoomAllWindows"},
        {1477, "Zoom all Windows"},
        {1478, "Zoom all Windows"},
        {1479, "Zoom to fit"},
        {1480, "Zoom to fit"},
        {1481, "Pan all Windows"},
        {1482, "Pan all Windows"},
        {2109, "Resize Windows To Fit"},
        {2112, "Scroll All Windows"},
        {11822, "|Click and drag| to scroll image.\nPan Tool"},
        {11823, "|Left-click| to zoom in. |Shift-click| to zoom out. |Click and drag| to zoom in on a region.\nZoom Tool"},
    });
    return &module;
}

// Cuts the text at its first line break: 11822 gives "|Click and drag| to scroll image." without
// "Pan Tool". A text with no break comes back whole, since find then returns npos and substr takes
// everything.
std::string ViewToolStrings::Prompt(UINT toolId)
{
    const std::string text = OCResString(toolId, Module()).str();
    return text.substr(0, text.find('\n'));
}
