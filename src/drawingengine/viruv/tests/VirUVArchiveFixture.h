#pragma once
// Archives written field by field, as older versions of the program wrote them, and read back.
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A marker written after the record shows that the reader consumed exactly the record.
inline constexpr LONG kArchiveEndMarker = 0x5A5A1234;

inline std::vector<BYTE> ArchiveBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar << kArchiveEndMarker;
    }
    return file.Detach();
}

// Reads one object of class T, then checks the end marker; the marker read is given back.
template <class T>
std::unique_ptr<T> ReadArchived(const std::vector<BYTE>& bytes, LONG* marker = nullptr)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    T* object = nullptr;
    ar >> object;
    std::unique_ptr<T> owned(object);
    LONG end = 0;
    ar >> end;
    if (marker) *marker = end;
    return owned;
}

// A new-class tag with any schema number.
inline void WriteClassTag(CArchive& ar, const std::string& name, WORD schema)
{
    ar << WORD(0xFFFF) << schema << WORD(name.size());
    ar.Write(name.data(), UINT(name.size()));
}

inline std::vector<BYTE> ObjectBytes(const CObject* object)
{
    return ArchiveBytes([&](CArchive& ar) { ar.WriteObject(object); });
}
