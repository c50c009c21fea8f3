/*
 * Gives the supported types one function that both writes and reads, chosen by the archive's
 * direction. Most go straight to the archive's operators, while int and unsigned long pass through
 * a 32-bit copy.
 */
#include "platform/schema/OCFF.h"

namespace OCFF {

namespace {

template <class T>
void Both(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

} // namespace

// The schema word is a 32-bit integer like any other.
void SerializeSchema(CArchive& ar, int& schema) { Serialize(ar, schema); }

void Serialize(CArchive& ar, double& value) { Both(ar, value); }
void Serialize(CArchive& ar, std::uint32_t& value) { Both(ar, value); }
// unsigned long is 64 bits wide on 64-bit Linux, so the value goes through a DWORD; the archived
// size stays at 32 bits and higher bits are not kept.
void Serialize(CArchive& ar, unsigned long& value)
{
    DWORD v = DWORD(value);
    Both(ar, v);
    value = v;
}
void Serialize(CArchive& ar, int& value)
{
    LONG v = value;
    Both(ar, v);
    value = v;
}
void Serialize(CArchive& ar, bool& value) { Both(ar, value); }
void Serialize(CArchive& ar, std::string& value) { Both(ar, value); }
void Serialize(CArchive& ar, GUID& value) { Both(ar, value); }
void Serialize(CArchive& ar, CPoint& value) { Both(ar, value); }
void Serialize(CArchive& ar, CSize& value) { Both(ar, value); }
void Serialize(CArchive& ar, CRect& value) { Both(ar, value); }

} // namespace OCFF
