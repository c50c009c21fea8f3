/*
 * Moves values, strings and object graphs between memory and a CFile, in one direction fixed at
 * construction. Everything stored passes through Write and everything loaded through Read, which
 * refuse the wrong direction. Classes and objects draw numbers from one shared sequence, kept in
 * m_storeMap when storing and m_loadArray when loading. A later occurrence is stored as its number
 * alone, so both sides must number the same things in the same order. Failures leave as
 * exceptions, mostly raised by Fail.
 */
#include "platform/afx/Archive.h"

#include "platform/win/Unicode.h"

#include <cstring>
#include <memory>

namespace {

constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
// Object and class indices below this value fit in the tag word itself. From 0x7FFF up, this tag
// is written first and the index follows as a DWORD.
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000u;
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
constexpr WORD kMaxClassNameLength = 1024;

} // namespace

CArchive::CArchive(CFile* file, UINT mode) : m_file(file), m_loading(mode & load)
{
    if (m_loading) m_loadArray.emplace_back(); // index 0: null
}

void CArchive::Fail(CArchiveException::Cause cause) const
{
    AfxThrowArchiveException(cause, m_file ? m_file->GetFilePath() : std::string());
}

UINT CArchive::Read(void* buffer, UINT count)
{
    if (!m_loading) Fail(CArchiveException::writeOnly);
    return m_file->Read(buffer, count);
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (m_loading) Fail(CArchiveException::readOnly);
    m_file->Write(buffer, count);
}

// Read takes a UINT count, so a larger size_t request goes in pieces of at most 1 GiB. A count of
// zero returns without touching the file.
void CArchive::ReadExact(void* buffer, size_t count)
{
    auto* p = static_cast<BYTE*>(buffer);
    while (count) {
        UINT chunk = UINT(std::min<size_t>(count, 1u << 30));
        UINT got = Read(p, chunk);
        if (got != chunk) Fail(CArchiveException::endOfFile);
        p += got;
        count -= got;
    }
}

ULONGLONG CArchive::BytesRemaining() const
{
    ULONGLONG length = m_file->GetLength(), position = m_file->GetPosition();
    // A position past the end gives 0; the unsigned subtraction would otherwise wrap to a huge
    // remainder.
    return length > position ? length - position : 0;
}

void CArchive::EnsureAvailable(ULONGLONG count, ULONGLONG elementSize) const
{
    // Dividing the remainder avoids the overflow that count * elementSize could have. With 19
    // bytes left and 4-byte elements, 19 / 4 = 4, so a count of 4 passes and 5 throws.
    if (elementSize && count > BytesRemaining() / elementSize) Fail(CArchiveException::endOfFile);
}

CArchive& CArchive::operator>>(bool& v)
{
    // Goes through a byte because the file may hold values other than 0 and 1; anything nonzero
    // reads as true.
    BYTE stored = 0;
    *this >> stored;
    v = stored != 0;
    return *this;
}

CArchive& CArchive::operator<<(const GUID& g)
{
    auto bytes = g.ToBytes();
    Write(bytes.data(), 16);
    return *this;
}

CArchive& CArchive::operator>>(GUID& g)
{
    BYTE bytes[16];
    ReadExact(bytes, 16);
    g = GUID::FromBytes(bytes);
    return *this;
}

// The length counts UTF-16 units, not UTF-8 bytes. A single U+00E9, two bytes in UTF-8, is stored
// as FF FE FF 01 E9 00.
CArchive& CArchive::operator<<(const std::string& text)
{
    std::u16string wide = Utf8ToUtf16(text);
    const size_t n = wide.size();
    *this << BYTE(0xFF) << WORD(0xFFFE);
    // Each width stops short of the values that ReadStringLength takes as escapes: a byte holds up
    // to 254, and a word up to 0xFFFD, since 0xFFFE there would read as the Unicode marker.
    if (n < 0xFF) {
        *this << BYTE(n);
    } else if (n < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(n);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(n);
    }
    for (char16_t c : wide) *this << WORD(c);
    return *this;
}

// The length prefix of a stored string; unicode is set when the 0xFFFE marker precedes it.
size_t CArchive::ReadStringLength(bool& unicode)
{
    unicode = false;
    for (;;) {
        BYTE b = 0;
        *this >> b;
        if (b < 0xFF) return b;
        WORD w = 0;
        *this >> w;
        if (w == 0xFFFE) {
            // The marker may come only once, before the real length, so repeated markers cannot
            // keep this loop going.
            if (unicode) Fail(CArchiveException::genericException);
            unicode = true;
            continue;
        }
        if (w < 0xFFFF) return w;
        DWORD d = 0;
        *this >> d;
        if (d < 0xFFFFFFFFu) return d;
        ULONGLONG q = 0;
        *this >> q;
        return size_t(q);
    }
}

CArchive& CArchive::operator>>(std::string& text)
{
    bool unicode = false;
    size_t n = ReadStringLength(unicode);
    // Must come before the strings below are sized, so that a damaged length fails here instead of
    // forcing a huge allocation.
    EnsureAvailable(n, unicode ? 2 : 1);
    if (unicode) {
        std::u16string wide(n, u'\0');
        for (auto& c : wide) {
            WORD w = 0;
            *this >> w;
            c = char16_t(w);
        }
        text = Utf16ToUtf8(wide);
    } else {
        std::string narrow(n, '\0');
        ReadExact(narrow.data(), n);
        text = Cp1252ToUtf8(narrow);
    }
    return *this;
}

// The first use of a class writes its name and takes a number; later uses write the number only.
// In a fresh archive the first object's class becomes 1 and the object 2; a second object of that
// class is then written with tag 0x8001 and becomes 3.
void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (cls->StoredSchema() == 0xFFFF) AfxThrowNotSupportedException();
    if (auto it = m_storeMap.find(cls); it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < wBigObjectTag)
            *this << WORD(wClassTag | index);
        else
            *this << wBigObjectTag << DWORD(dwBigClassTag | index);
        return;
    }
    const WORD length = WORD(std::strlen(cls->m_lpszClassName));
    *this << wNewClassTag << cls->StoredSchema() << length;
    Write(cls->m_lpszClassName, length);
    if (m_mapCount >= nMaxMapCount) Fail(CArchiveException::badIndex);
    m_storeMap[cls] = m_mapCount++;
}

void CArchive::WriteObject(const CObject* object)
{
    if (!object) {
        *this << wNullTag;
        return;
    }
    if (auto it = m_storeMap.find(object); it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < wBigObjectTag)
            *this << WORD(index);
        else
            *this << wBigObjectTag << index;
        return;
    }
    WriteClass(object->GetRuntimeClass());
    if (m_mapCount >= nMaxMapCount) Fail(CArchiveException::badIndex);
    // Numbered before Serialize, so an object that refers back to itself through its members is
    // written as a reference instead of recursing without end. ReadObjectImpl fills its table in
    // the same order.
    m_storeMap[object] = m_mapCount++;
    // Serialize is a non-const operation of the framework; storing does not change the object.
    const_cast<CObject*>(object)->Serialize(*this);
}

// Loading adds an entry on every call, so the call must stand at the same point of the stream on
// both sides, or all later indices shift.
void CArchive::MapObject(const CObject* object)
{
    if (m_loading) {
        m_loadArray.push_back({nullptr, const_cast<CObject*>(object), 0});
        ++m_mapCount;
    } else if (object && !m_storeMap.contains(object)) {
        m_storeMap[object] = m_mapCount++;
    }
}

// Reads a class tag. Answers the class (registering a new one) with its stored schema, or
// null when the tag is an object reference, whose index then goes to *schema.
const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema)
{
    WORD tag = 0;
    *this >> tag;
    DWORD objTag = 0;
    if (tag == wBigObjectTag)
        *this >> objTag;
    else
        objTag = (DWORD(tag & wClassTag) << 16) | DWORD(tag & ~wClassTag);

    const CRuntimeClass* cls = nullptr;
    UINT storedSchema = 0;
    // Tested before the class bit, because 0xFFFF has that bit set too and would otherwise pass
    // for a known class.
    if (tag == wNewClassTag) {
        WORD classSchema = 0, length = 0;
        *this >> classSchema >> length;
        if (length == 0 || length > kMaxClassNameLength) Fail(CArchiveException::badClass);
        std::string name(length, '\0');
        ReadExact(name.data(), length);
        cls = CRuntimeClass::FromName(name);
        // The name (printable characters only) tells which kind of object this program cannot read.
        if (!cls || !cls->m_pfnCreateObject) {
            for (char& c : name)
                if (c < 0x20 || c > 0x7E) c = '?';
            throw CArchiveException(CArchiveException::badClass, m_file ? m_file->GetFilePath() : std::string(), name);
        }
        if (classSchema != cls->StoredSchema() && !cls->IsVersionable()) Fail(CArchiveException::badSchema);
        storedSchema = classSchema;
        if (m_mapCount >= nMaxMapCount) Fail(CArchiveException::badIndex);
        m_loadArray.push_back({cls, nullptr, classSchema});
        ++m_mapCount;
    } else if (objTag & dwBigClassTag) {
        DWORD index = objTag & ~dwBigClassTag;
        // The index must name a class entry; entry 0 and object entries have a null cls.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls) Fail(CArchiveException::badIndex);
        cls = m_loadArray[index].cls;
        storedSchema = m_loadArray[index].schema;
    } else {
        // An object reference, not a class: the caller resolves it.
        if (schema) *schema = objTag;
        return nullptr;
    }
    if (requested && !cls->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
    if (schema) *schema = storedSchema;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    return ReadObjectImpl(requested, true);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* requested)
{
    return ReadObjectImpl(requested, false);
}

CObject* CArchive::ReadReference(const CRuntimeClass* requested)
{
    UINT index = 0;
    if (ReadClass(requested, &index)) Fail(CArchiveException::badClass);
    // A stored null arrives as index 0, whose entry has neither class nor object, and so passes
    // through as null.
    if (index >= m_loadArray.size() || m_loadArray[index].cls) Fail(CArchiveException::badIndex);
    CObject* object = m_loadArray[index].object;
    if (object && requested && !object->IsKindOf(requested)) Fail(CArchiveException::badClass);
    return object;
}

// Answers either a new object, built and loaded here, or a pointer to one already in the table.
CObject* CArchive::ReadObjectImpl(const CRuntimeClass* requested, bool allowReference)
{
    UINT schemaOrIndex = 0;
    const CRuntimeClass* cls = ReadClass(requested, &schemaOrIndex);
    if (!cls) {
        DWORD index = schemaOrIndex;
        if (index >= m_loadArray.size() || m_loadArray[index].cls || m_loadArray[index].owned)
            Fail(CArchiveException::badIndex);
        // Index 0 is the stored null, which any reader may take.
        if (!allowReference && index != 0) Fail(CArchiveException::badIndex);
        CObject* object = m_loadArray[index].object;
        if (object && requested && !object->IsKindOf(requested)) Fail(CArchiveException::badClass);
        return object;
    }
    // Refused before it exists: no entry of the load table may name an object that is gone.
    if (m_readDepth >= kMaxReadDepth) Fail(CArchiveException::badIndex);
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object) AfxThrowMemoryException();
    const size_t slot = m_loadArray.size();
    // Entered before Serialize so that members can refer to their container, and marked owned when
    // references to it are to be refused.
    m_loadArray.push_back({nullptr, object.get(), 0, !allowReference});
    ++m_mapCount;
    // Objects nested inside overwrite m_objectSchema; each puts the outer value back once it has
    // loaded.
    const UINT saved = m_objectSchema;
    m_objectSchema = schemaOrIndex;
    ++m_readDepth;
    try {
        object->Serialize(*this);
    } catch (...) {
        --m_readDepth;
        // The unique_ptr deletes the object as the exception leaves, so its entry is cleared
        // first. It is found by slot because nested reads may have reallocated the vector.
        m_loadArray[slot].object = nullptr;
        throw;
    }
    --m_readDepth;
    m_objectSchema = saved;
    return object.release();
}

// Consumes the schema: a second call during the same Serialize answers UINT(-1), so the caller
// must keep the value.
UINT CArchive::GetObjectSchema()
{
    UINT schema = m_objectSchema;
    m_objectSchema = UINT(-1);
    return schema;
}
