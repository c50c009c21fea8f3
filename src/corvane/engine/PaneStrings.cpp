/*
 * Fills the string table with the English texts for the ids declared in the header.
 */
#include "src/corvane/engine/PaneStrings.h"

namespace OndixCorvane {

// A new text needs both a constant in the header and a row here, since a constant alone compiles
// but brings no text. IDS_HISTOGRAM has no row because it is only another name for
// IDS_ACCEL_HISTOGRAM. The rows are keyed by id, and the "%s" in "Filters (%s)" must stay as the
// place where the group goes.
void InstallPaneStrings(OCStringTable& table)
{
    table.Install({
        {IDS_ALL_COLOURS, "All Colours"},
        {IDS_NO_FAVOURITES, "No favourites yet. To keep the filter stack as a favourite, press Save in its header; to import profile files, right-click here and choose Manage Favourites..."},
        {IDS_REDS, "Reds"},
        {IDS_GREENS, "Greens"},
        {IDS_BLUES, "Blues"},
        {IDS_CYANS, "Cyans"},
        {IDS_MAGENTAS, "Magentas"},
        {IDS_YELLOWS, "Yellows"},
        {IDS_BLACKS, "Blacks"},
        {IDS_FILTERS_TITLE, "Filters"},
        {IDS_TRIAL_ZONE, "Trial Zone"},
        {IDS_TIP_QUICK_ADD, "Quick add filter from menu"},
        {IDS_TIP_LOCK, "Lock this profile to apply it to images as selected"},
        {IDS_TIP_SAVE, "Save this filter to your favourites"},
        {IDS_TIP_COMMIT, "Add this filter to the current profile"},
        {IDS_SAVE_AS_DEFAULT, "Save as default profile"},
        {IDS_CATEGORY_EXISTS, "A category with this name already exists"},
        {IDS_FILTERS_LABEL, "Filters:"},
        {IDS_FILTERS_OF_GROUP, "Filters (%s)"},
        {IDS_NEW_MASK_ENTRY, "New..."},
        {IDS_MANAGE_MASKS_ENTRY, "Manage..."},
        {IDS_RENAME_AREA, "Enter new name for area"},
        {IDS_REPLACE_PROFILE, "A profile with this name already exists. Would you like to replace it?"},
    });
}

} // namespace OndixCorvane
