// Texts of the History tab.
#include "src/panels/history/HistoryTabStrings.h"

// The static is built on the first call; later calls return the same pointer, so callers need not
// free it.
const OCResourceModule* HistoryTabStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_HISTORY_ROOT, "Root"},
        {IDS_PERFORMING_UNDO_STEPS, "Performing undo steps"},
        {IDS_PERFORMING_REDO_STEPS, "Performing redo steps"},
    });
    return &module;
}
