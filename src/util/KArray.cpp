/*
 * Keeps elements as raw bytes in one realloc block and moves them with memmove, so element types
 * must survive a bitwise move. Every change of capacity goes through SetAllocSize, which reports a
 * refused size and leaves the array as it was; callers notice a refusal by comparing m_capacity
 * afterwards. Derived classes hook into construction, copying and destruction of elements through
 * the virtual functions. The rest reads and writes the arrays as archive data or properties and
 * draws point arrays.
 */
#include "src/util/KArray.h"

#include "platform/common/ResString.h"
#include "src/util/FatalError.h"
#include "src/util/UtilStrings.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// These ids must match the keys of the table in UtilStrings::Module, where the formats are looked
// up.
constexpr unsigned kIdsSetAllocSize = 6139;
constexpr unsigned kIdsInsertArrayAt = 6142;
constexpr unsigned kIdsInsertAt = 6143;
constexpr unsigned kIdsRemoveAt = 6144;
constexpr int kMaxPolylineChunk = 16383;

// n + n/8 + 10 when that stays below the limit, else n.
int WithHeadroom(int n, int limit)
{
    // For n = 80 this is 80 + 10 + 10 = 100. The sum is taken in 64 bits because an n near INT_MAX
    // would overflow an int.
    long long grown = (long long)n + n / 8 + 10;
    return grown < limit ? int(grown) : n;
}

} // namespace

IMPLEMENT_DYNAMIC(CKArrayG, OCObject)
IMPLEMENT_DYNCREATE(CArrayLong, CKArrayG)
IMPLEMENT_DYNCREATE(CArrayShort, CKArrayG)
IMPLEMENT_DYNCREATE(CArrayPoint, CKArrayG)

CKArrayG::CKArrayG(int elementSize) : m_elementSize(elementSize)
{
    if (elementSize <= 0) CKAssert("Array", 36);
}

CKArrayG::~CKArrayG() { std::free(m_data); }

// Keeps a block's byte count within an int: 8-byte elements give 268435455.
int CKArrayG::Limit() const { return INT_MAX / m_elementSize; }

void CKArrayG::ReportMisuse(unsigned stringId, int a, int b, int c) const
{
    std::string format = OCResString(stringId, UtilStrings::Module()).str();
    char message[256];
    std::snprintf(message, sizeof message, format.c_str(), GetRuntimeClass()->m_lpszClassName, a, b, c);
    // The finished text goes through "%s" so that a percent sign in it is not read as a format
    // again.
    FatalError("%s", message);
}

void CKArrayG::SetAllocSize(int n)
{
    // A request below the element count is raised to it, so shrinking the storage does not cut off
    // live elements.
    n = std::max(n, m_size);
    if (n == m_capacity) return;
    if (n < 0 || n >= Limit()) {
        ReportMisuse(kIdsSetAllocSize, n, Limit(), 0);
        return;
    }
    if (n == 0) {
        std::free(m_data);
        m_data = nullptr;
    } else {
        void* grown = std::realloc(m_data, size_t(n) * size_t(m_elementSize));
        // A failed realloc leaves the old block valid, and m_data and m_capacity are still
        // unchanged here, so the array stays usable after the exception.
        if (!grown) AfxThrowMemoryException();
        m_data = static_cast<BYTE*>(grown);
    }
    m_capacity = n;
}

void CKArrayG::SetSize(int n)
{
    if (n == m_size) return;
    if (n < 0) CKAssert("Array", 110);
    if (n > m_capacity) {
        SetAllocSize(n);
        if (n > m_capacity) return; // refused
    }
    if (n > m_size)
        ConstructElements(At(m_size), n - m_size);
    else
        DestructElements(At(n), m_size - n);
    m_size = n;
}

void CKArrayG::GrowTo(int n)
{
    if (n > 0) n = WithHeadroom(n, Limit());
    SetAllocSize(n);
}

void CKArrayG::RemoveAll()
{
    if (m_size) DestructElements(m_data, m_size);
    // The count must be 0 before the next call, which would otherwise raise the request back to
    // m_size and keep the block.
    m_size = 0;
    SetAllocSize(0);
}

void CKArrayG::RemoveAt(int index, int count)
{
    if (index < 0 || count < 0 || (long long)index + count > m_size) {
        ReportMisuse(kIdsRemoveAt, index, count, m_size);
        return;
    }
    if (count == 0) return;
    DestructElements(At(index), count);
    // Closes the gap: with 5 elements, index 1 and count 2, the last 2 elements move from 3 to 1.
    // The capacity stays as it is.
    std::memmove(At(index), At(index + count), size_t(m_size - index - count) * m_elementSize);
    m_size -= count;
}

bool CKArrayG::MakeRoom(int count)
{
    // The 64-bit sum keeps a huge count from wrapping to a small number and passing the capacity
    // test.
    long long needed = (long long)m_size + count;
    if (needed <= m_capacity) return true;
    if (needed >= Limit()) {
        ReportMisuse(kIdsSetAllocSize, int(std::min<long long>(needed, INT_MAX)), Limit(), 0);
        return false;
    }
    SetAllocSize(WithHeadroom(int(needed), Limit()));
    return needed <= m_capacity;
}

void CKArrayG::InsertArrayAt(int index, const void* source, int count)
{
    if (index < 0 || index > m_size || count < 0) {
        ReportMisuse(kIdsInsertArrayAt, index, count, m_size);
        return;
    }
    if (count == 0 || !MakeRoom(count)) return;
    // Opens a gap of count elements by shifting the tail up; m_size is raised only after the gap
    // is filled.
    std::memmove(At(index + count), At(index), size_t(m_size - index) * m_elementSize);
    CopyElements(At(index), source, count);
    m_size += count;
}

void CKArrayG::InsertAt(int index, const void* element, int count)
{
    if (index < 0 || index > m_size || count < 0) {
        ReportMisuse(kIdsInsertAt, index, count, m_size);
        return;
    }
    if (count == 0 || !MakeRoom(count)) return;
    std::memmove(At(index + count), At(index), size_t(m_size - index) * m_elementSize);
    // The same single element is copied into each of the count new places.
    for (int i = 0; i < count; ++i) CopyElements(At(index + i), element, 1);
    m_size += count;
}

void CKArrayG::Copy(const CKArrayG& other)
{
    // RemoveAll would empty the source before it is read. The copy counts bytes with this array's
    // element size, so both arrays must have the same one.
    if (&other == this) return;
    RemoveAll();
    InsertArrayAt(0, other.m_data, other.m_size);
}

// Insertion sort: an element smaller than its predecessor is lifted out, the larger ones move up
// by one and it drops into the hole. In 1, 3, 2 the 2 stops behind the 1 and the 3 moves to the
// end. The strict comparisons leave equal elements in their order.
void CKArrayG::Sort(int (*compare)(const void*, const void*))
{
    if (m_size < 2) return;
    std::vector<BYTE> spare(m_elementSize);
    for (int i = 1; i < m_size; ++i) {
        if (compare(At(i), At(i - 1)) >= 0) continue;
        int insert = i - 1;
        while (insert > 0 && compare(At(i), At(insert - 1)) < 0) --insert;
        std::memcpy(spare.data(), At(i), m_elementSize);
        std::memmove(At(insert + 1), At(insert), size_t(i - insert) * m_elementSize);
        std::memcpy(At(insert), spare.data(), m_elementSize);
    }
}

void CKArrayG::SerializeRaw(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_schemaTag != 0) ar << LONG(-m_schemaTag);
        ar << LONG(m_size);
        if (m_size) ar.Write(m_data, UINT(size_t(m_size) * m_elementSize));
        return;
    }
    LONG v = 0;
    ar >> v;
    LONG count = v;
    // A negative first value is a negated schema tag with the count after it; otherwise it is the
    // count itself.
    if (v < 0) {
        ar >> count;
        // Negating in 64 bits is needed because the smallest LONG has no positive counterpart in
        // 32 bits.
        DWORD storedTag = DWORD(-std::int64_t(v)) & 0x7FFFFFFFu;
        // A foreign tag is tolerated on an empty array, which has no element bytes to misread.
        if (storedTag != DWORD(m_schemaTag) && count != 0)
            AfxThrowArchiveException(CArchiveException::badSchema, ar.GetFile()->GetFilePath());
    }
    if (count < 0 || count >= Limit())
        AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    ar.EnsureAvailable(ULONGLONG(count), ULONGLONG(m_elementSize));
    SetSize(count);
    if (count) ar.ReadExact(m_data, size_t(count) * m_elementSize);
}

void CKArrayG::AssertValid() const
{
    if (m_elementSize <= 0) CKAssert("Array", 36);
    if (m_capacity < 0) CKAssert("Array", 37);
    if (m_capacity >= Limit()) CKAssert("Array", 38);
    if (m_size < 0) CKAssert("Array", 39);
    if (m_size > m_capacity) CKAssert("Array", 40);
}

void CKArrayG::CopyElements(void* destination, const void* source, int count)
{
    std::memcpy(destination, source, size_t(count) * m_elementSize);
}

void CKArrayG::ConstructElements(void* elements, int count)
{
    std::memset(elements, 0, size_t(count) * m_elementSize);
}

bool CArrayPoint::GetProperties(IClassProperty& list) const
{
    if (GetSize() == 0 && !list.WritesDefaults()) return true;
    IClassProperty* points = list.AddChild("Points");
    for (int i = 0; i < GetSize(); ++i)
        points->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, (*this)[i]);
    return true;
}

bool CArrayPoint::SetProperties(IClassProperty& list)
{
    IClassProperty* points = list.GetChild("Points");
    if (!points) {
        if (list.ResetsMissing()) RemoveAll();
        return true;
    }
    auto items = points->GetItems();
    bool ok = true;
    SetSize(int(items.size()));
    for (int i = 0; i < GetSize(); ++i) {
        CVariant value;
        // An unreadable item becomes a default point and turns the result false, but the remaining
        // items are still read. Each slot must be assigned, since SetSize leaves new points unset.
        auto point = items[i]->GetValue(IClassProperty::VALUE_TAG, value) ? value.AsPoint() : std::nullopt;
        ok = ok && point.has_value();
        (*this)[i] = point.value_or(CPoint());
    }
    return ok;
}

void CCurveNodeList::Read(CArchive& ar)
{
    nodes.SerializeRaw(ar);
    flags.SerializeRaw(ar);
    ar >> value;
}

int FindPtrIndex(const void* const* pointers, int count, const void* pointer)
{
    for (int i = 0; i < count; ++i)
        if (pointers[i] == pointer) return i;
    return -1;
}

int CompareLong(const void* a, const void* b)
{
    // Comparing instead of subtracting avoids overflow for values far apart.
    auto x = *static_cast<const std::int32_t*>(a), y = *static_cast<const std::int32_t*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

void DrawPolyline(const std::function<bool(const CPoint*, int)>& polyline, const CArrayPoint& points)
{
    const int n = points.GetSize();
    if (n < 2) return;
    // Stepping one less than the chunk size repeats the joining point: 20000 points go out as 0 to
    // 16382 and then 16382 to 19999. Stopping before n - 1 means the last chunk has at least two
    // points.
    for (int start = 0; start < n - 1; start += kMaxPolylineChunk - 1) {
        int count = std::min(kMaxPolylineChunk, n - start);
        if (polyline(&points[start], count)) continue;
        // After a failed chunk, two equal neighbours anywhere in the array raise the assertion;
        // otherwise the failure counts as a lack of resources.
        for (int i = n - 1; i > 0; --i)
            if (points[i] == points[i - 1]) CKAssert("Arrypont", 251);
        AfxThrowResourceException();
    }
}
