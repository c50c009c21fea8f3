/*
 * Checks the preference on each call, then passes ownership of the registry's new record to a
 * reference-counted pointer.
 */
#include "src/undo/records/UndoFactory.h"

#include "src/settings/Preferences.h"
#include "src/undo/core/UndoRecordRegistry.h"

Kernel::CPtr<CUndoEvent> CUndoFactory::CreateUndoEvent(CTavrinDoc* document, int typeId)
{
    if (!GetPreferences().GetUndoEnabled()) return nullptr;
    return Kernel::CPtr<CUndoEvent>(ProgramUndoRecords().Create(typeId, document).release());
}
