/*
 * The undo records' Serialize code can call these helpers once per field for both directions, so
 * the stored order and the read order cannot drift apart. The list helpers send their length
 * through SerializeCount before resizing the vector.
 */
#include "src/undo/core/UndoArchive.h"

#include "platform/schema/OCFF.h"

namespace UndoArchive {

size_t SerializeCount(CArchive& ar, size_t count, ULONGLONG minBytesEach)
{
    if (ar.IsStoring()) {
        ar << LONG(count);
        return count;
    }
    LONG stored = 0;
    ar >> stored;
    if (stored < 0) throw CArchiveException(CArchiveException::genericException);
    // Callers allocate only after this check: 1000 stored GUIDs need 16000 bytes still in the
    // archive.
    ar.EnsureAvailable(ULONGLONG(stored), minBytesEach);
    return size_t(stored);
}

void SerializeIds(CArchive& ar, std::vector<GUID>& ids)
{
    ids.resize(SerializeCount(ar, ids.size(), sizeof(GUID)));
    for (GUID& id : ids) OCFF::Serialize(ar, id);
}

void SerializeInts(CArchive& ar, std::vector<int>& values)
{
    values.resize(SerializeCount(ar, values.size(), sizeof(LONG)));
    for (int& value : values) {
        if (ar.IsStoring()) {
            ar << LONG(value);
        } else {
            LONG stored = 0;
            ar >> stored;
            value = stored;
        }
    }
}

void SerializeSchema(CArchive& ar, int schema)
{
    LONG value = schema;
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void SerializeRect(CArchive& ar, CRect& rect)
{
    if (ar.IsStoring()) {
        ar << rect;
        return;
    }
    ar >> rect;
    // Equal edges pass, so an empty rectangle reads back; on a throw rect already holds the
    // refused values.
    if (rect.right < rect.left || rect.bottom < rect.top) throw CArchiveException(CArchiveException::genericException);
}

} // namespace UndoArchive
