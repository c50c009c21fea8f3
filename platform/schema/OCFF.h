#pragma once
// Schema-versioned archive helpers: each call writes the value when the archive stores and
// reads it back into the same variable when it loads, so one Serialize serves both ways.
#include "platform/afx/Archive.h"

#include <string>
#include <type_traits>

namespace OCFF {

// One 32-bit schema number.
void SerializeSchema(CArchive& ar, int& schema);
void Serialize(CArchive& ar, double& value);
void Serialize(CArchive& ar, unsigned long& value); // stored as 32 bits
void Serialize(CArchive& ar, std::uint32_t& value);
void Serialize(CArchive& ar, int& value);
void Serialize(CArchive& ar, bool& value); // one byte
void Serialize(CArchive& ar, std::string& value);
void Serialize(CArchive& ar, GUID& value);
void Serialize(CArchive& ar, CPoint& value);
void Serialize(CArchive& ar, CSize& value);
void Serialize(CArchive& ar, CRect& value);

// Any integer or enumeration as a 32-bit value.
template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
void SerializeAsDWord(CArchive& ar, T& value)
{
    if (ar.IsStoring()) {
        ar << DWORD(value);
    } else {
        DWORD stored = 0;
        ar >> stored;
        value = T(stored);
    }
}

// A boolean (or a BOOL-like integer) as a 32-bit 0 or 1.
template <class T>
void SerializeAsBool(CArchive& ar, T& value)
{
    if (ar.IsStoring()) {
        ar << DWORD(value ? 1 : 0);
    } else {
        DWORD stored = 0;
        ar >> stored;
        value = T(stored != 0);
    }
}

} // namespace OCFF
