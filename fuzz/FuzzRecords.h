#pragma once
// Records read through their class's Serialize, as documents and undo pages hold them.
#include "fuzz/FuzzSupport.h"
#include "platform/afx/ArchiveRecord.h"

#include <memory>

namespace Fuzz {

// Reads the bytes into a new Record; null when they are refused (by any of the framework's
// exceptions, which the readers of documents and undo pages catch). A record that reads must
// store bytes that read into a record storing the same bytes.
template <class Record>
std::unique_ptr<Record> ReadRecordStoringStably(std::span<const std::uint8_t> bytes)
{
    auto read = std::make_unique<Record>();
    try {
        if (!ArchiveRecord::ReadsOrRefuses(bytes, [&](CArchive& ar) { read->Serialize(ar); })) return nullptr;
    } catch (const CException&) {
        return nullptr;
    }
    const std::vector<BYTE> stored = ArchiveRecord::Stored([&](CArchive& ar) { read->Serialize(ar); });
    Record again;
    Check(ArchiveRecord::ReadsOrRefuses(stored, [&](CArchive& ar) { again.Serialize(ar); }), "a stored record reads");
    Check(ArchiveRecord::Stored([&](CArchive& ar) { again.Serialize(ar); }) == stored,
          "a stored record reads to one storing the same bytes");
    return read;
}

} // namespace Fuzz
