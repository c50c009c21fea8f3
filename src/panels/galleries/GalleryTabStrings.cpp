// Texts of the Swatches, Tool Presets and Instant Effects tabs.
#include "src/panels/galleries/GalleryTabStrings.h"

// Hands out the one table that maps the gallery tabs' ids to their texts; it is built on the first
// call, and later calls return the same pointer. A line break splits a text in two: the tabs'
// buttons use the part after it as their tool tip, and the Instant Effects menu uses the part
// before it. Text 12442 thus gives the menu entry "Add Category...", and moving its break would
// change that entry.
const OCResourceModule* GalleryTabStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {2223, "Click the down arrow and choose from the menu to change the current category"},
        {2225, "Click the down arrow and choose from the menu to change the current category"},
        {2226, "Click the down arrow and choose a category from the menu"},
        {12407, "Add the current foreground colour to current gallery\nCreate Swatch"},
        {12408, "Delete swatch from the current category\nDelete Swatch"},
        {12442, "Add Category...\nCreate a new Instant Effects category"},
        {12443, "Edit Category...\nEdit selected category"},
        {12444, "Delete Category\nDelete selected category"},
        {12541, "Small Thumbnails\nView small thumbnails"},
        {12542, "Large Thumbnails\nView large thumbnails"},
        {12641, "Export current style category"},
        {IDS_XML_FILTER, "XML files (*.xml)"},
        {IDS_EXPORT_SKIPS, "The following styles will not be exported because they contain texture bitmaps:\n"},
        {IDS_EXPORT_CONTINUE, "Continue?"},
        {IDS_EXPORT_FAILED, "The styles could not be written to the file."},
        {12610, "Add a new tool preset to the current category\nCreate Tool Preset"},
        {12611, "Delete a tool preset from the current category\nDelete Tool Preset"},
    });
    return &module;
}
