/*
 * Supplies the texts that the Paths tab looks up by command id, held in one module shared by all
 * callers.
 */
#include "src/panels/paths/PathsTabStrings.h"

#include "src/panels/paths/PathsCommandIds.h"

const OCResourceModule* PathsTabStrings::Module()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and callers must not delete it. Entries without a line break, such as Rename, have a
    // description but no separate tooltip.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {ID_PATHS_SMALL_THUMBNAILS, "View paths as small thumbnails"},
        {ID_PATHS_LARGE_THUMBNAILS, "View paths as large thumbnails"},
        {ID_PATH_NEW, "Create a new path above the existing paths (Shortcut: Right-click path name)\nNew Path"},
        {ID_PATH_DUPLICATE, "Clones the contents of the path to a new path"},
        {ID_PATH_DELETE, "Delete the active path (Shortcut: Right-click path name)\nDelete Path"},
        {ID_PATH_RENAME, "Rename selected path"},
        {ID_PATH_FROM_SELECTION, "Create a new path from the current selection\nSelection To Path"},
        {ID_PATH_TO_SELECTION, "Create a selection from the selected path\nPath To Selection"},
        {ID_PATH_STROKE, "Stroke the path with the selected brush\nStroke Path"},
        {ID_PATH_FILL, "Fill path with foreground colour\nFill Path"},
    });
    return &module;
}
