#pragma once
// Deterministic damage to a stored archive record, for the tests of its reader: the record
// cut short at every few bytes, and the record with one 32-bit word replaced by a value that
// damaged files typically hold (zero, one, sign bits, all ones), at every byte offset. The
// sanitizer build shows what a reader does wrong with them.
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ArchiveDamage {

inline constexpr DWORD kWords[] = {0u, 1u, 0xFFFFu, 0x8000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};

// An object stored with its class, as the records to damage are made.
inline std::vector<BYTE> StoredObject(const CObject& object)
{
    return ArchiveRecord::Stored([&](CArchive& ar) { ar.WriteObject(&object); });
}

// The record's prefixes shorter than the record, every step bytes from none.
inline std::vector<std::vector<BYTE>> Truncations(const std::vector<BYTE>& record, size_t step = 1)
{
    std::vector<std::vector<BYTE>> out;
    for (size_t length = 0; length < record.size(); length += step)
        out.emplace_back(record.begin(), record.begin() + std::ptrdiff_t(length));
    return out;
}

// Calls visit(bytes, description) for the record with each of kWords written at each offset.
template <class Visit>
void ForEachAlteredWord(const std::vector<BYTE>& record, Visit visit)
{
    for (size_t offset = 0; offset + sizeof(DWORD) <= record.size(); ++offset)
        for (DWORD word : kWords) {
            std::vector<BYTE> bytes = record;
            std::memcpy(bytes.data() + offset, &word, sizeof word);
            if (bytes != record) visit(bytes, "word " + std::to_string(word) + " at " + std::to_string(offset));
        }
}

using ArchiveRecord::ReadsOrRefuses;

// Expects the record cut short at every step bytes to be refused, and the record with any
// word altered to be refused or read; read(archive) reads one record and uses what it read.
template <class Read>
void ExpectRefusedOrRead(const std::vector<BYTE>& record, Read read, size_t step = 1)
{
    for (const auto& bytes : Truncations(record, step))
        EXPECT_FALSE(ReadsOrRefuses(bytes, read)) << "record cut to " << bytes.size() << " of " << record.size();
    ForEachAlteredWord(record, [&](const std::vector<BYTE>& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        ReadsOrRefuses(bytes, read);
    });
}

} // namespace ArchiveDamage
