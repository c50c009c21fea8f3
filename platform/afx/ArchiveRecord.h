#pragma once
// A record in memory: reading bytes as a reader reads a stored record (refused when it throws
// the archive exception; any other exception goes on to the caller), and the bytes a writer
// stores.
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <span>
#include <vector>

namespace ArchiveRecord {

// Runs read(archive) over the bytes: true when it read them, false when it refused them.
template <class Read>
bool ReadsOrRefuses(std::span<const BYTE> bytes, Read read)
{
    CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.end()));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

// The bytes write(archive) stores.
template <class Write>
std::vector<BYTE> Stored(Write write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return file.Detach();
}

} // namespace ArchiveRecord
