#pragma once
// Stored-form helpers shared by the undo records: element counts checked against what the
// archive still holds, lists of layer ids and integers, owned objects. Each call writes when the archive
// stores and reads back into the same variable when it loads.
#include "platform/afx/Archive.h"

#include <memory>
#include <vector>

namespace UndoArchive {

// Writes the count, or reads one and checks that count elements of at least minBytesEach
// bytes can still be read (the archive's end-of-file exception otherwise; a negative count
// is the generic archive exception).
size_t SerializeCount(CArchive& ar, size_t count, ULONGLONG minBytesEach);
void SerializeIds(CArchive& ar, std::vector<GUID>& ids);
void SerializeInts(CArchive& ar, std::vector<int>& values);
// A schema number written as a plain 32-bit integer and skipped when read.
void SerializeSchema(CArchive& ar, int schema);
// A rectangle that must be normalised when read (the generic archive exception otherwise).
void SerializeRect(CArchive& ar, CRect& rect);

// An object the caller owns alone: written, or read (of class T or derived) in place of the
// one held, which is deleted.
template <class T>
void SerializeOwned(CArchive& ar, std::unique_ptr<T>& object)
{
    if (ar.IsStoring())
        ar.WriteObject(object.get());
    else
        object.reset(static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass())));
}

} // namespace UndoArchive
