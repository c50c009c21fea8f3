/*
 * Turns a page of undo records into objects and back through an archive bound to the document.
 * Reading and writing must keep the same order: the count first, then the objects.
 */
#include "fuzz/FuzzUndoPages.h"

#include "platform/afx/ArchiveRecord.h"
#include "platform/kernel/ArchiveMaps.h"
#include "src/document/doc/TavrinDoc.h"

namespace Fuzz {

bool ReadUndoPage(std::span<const std::uint8_t> bytes, CTavrinDoc& document, UndoRecords& records)
{
    records.clear();
    return ArchiveRecord::ReadsOrRefuses(bytes, [&](CArchive& ar) {
        ar.m_pDocument = static_cast<CObject*>(&document);
        LONG count = 0;
        ar >> count;
        // Checked before the loop, so a bad count creates no records; 0 gives an empty page.
        if (count < 0 || count > kMostPagedRecords) throw CArchiveException(CArchiveException::badIndex, "");
        for (LONG n = 0; n < count; ++n) {
            auto* record = static_cast<CUndoEvent*>(ar.ReadOwnedObject(RUNTIME_CLASS(CUndoEvent)));
            if (!record) throw CArchiveException(CArchiveException::badIndex, "");
            // Records read before a refusal stay in the vector.
            records.emplace_back(record);
        }
    });
}

std::vector<BYTE> WriteUndoPage(const UndoRecords& records, CTavrinDoc& document)
{
    return ArchiveRecord::Stored([&](CArchive& ar) {
        ar.m_pDocument = static_cast<CObject*>(&document);
        const Persist::CArchiveMapsScope maps(ar);
        ar << LONG(records.size());
        for (const auto& record : records) ar.WriteObject(record.get());
    });
}

} // namespace Fuzz
