#pragma once
// CUndoFactory: the one place records are made, by type id (UndoType), so that commands, tools
// and dialogs get none at all while the user has switched undo off. A command asks for the
// record before it changes anything, lets it capture the state, and adds it to its undo list;
// a null record means: make the change without recording it. The records come from the
// program's registry (ProgramUndoRecords), which start-up fills.
#include "platform/kernel/RefCount.h"
#include "src/undo/core/UndoEvent.h"

class CTavrinDoc;

class CUndoFactory {
public:
    // A new record of the type for the document (tag 0); null while "Undo Enabled" is off,
    // and for ids that name no record (40, 41, negative ids, ids above 50) or whose record
    // is not registered.
    static Kernel::CPtr<CUndoEvent> CreateUndoEvent(CTavrinDoc* document, int typeId);
};

// CreateUndoEvent as the record class the caller expects; null also for another class.
template <class T>
Kernel::CPtr<T> CreateUndoRecord(CTavrinDoc* document, int typeId)
{
    const Kernel::CPtr<CUndoEvent> record = CUndoFactory::CreateUndoEvent(document, typeId);
    return Kernel::CPtr<T>(DynamicDowncast<T>(record.get()));
}
