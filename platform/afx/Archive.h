#pragma once
// CArchive: the framework's binary archive over a CFile. It keeps the framework's wire
// format, so files written by older versions of the program read back:
//   - little-endian integers and IEEE doubles;
//   - strings as a length prefix (with the 0xFF 0xFFFE Unicode marker) and UTF-16 code units;
//   - objects as a class tag (new class: 0xFFFF, schema word, name length, name; known class:
//     0x8000 | index) followed by the object's Serialize, or as a back-reference to an object
//     already written, so an object written twice reads back as one.
// Readers that take a count or size from the archive check it against the bytes that remain
// (EnsureAvailable) before they allocate.
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <map>
#include <string>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    // Objects nested deeper than this, each read inside the one before, are refused.
    static constexpr int kMaxReadDepth = 256;

    CArchive(CFile* file, UINT mode);
    ~CArchive() = default;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // Raw bytes. Read answers the number read, which is short only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or throws the end-of-file archive exception.
    void ReadExact(void* buffer, size_t count);
    // Bytes left to read (loading only).
    ULONGLONG BytesRemaining() const;
    // Throws the end-of-file exception unless count elements of elementSize bytes can still be read.
    void EnsureAvailable(ULONGLONG count, ULONGLONG elementSize = 1) const;

    // Whether the 2-D and the common library read their older stream layouts from this archive
    // (the bodies of older documents). Each archive keeps its own modes, so readers on other
    // threads never change how this one reads.
    void SetOldO2DReadCompatability(bool on) { m_oldO2DLayout = on; }
    bool IsOldO2DReadCompatability() const { return m_oldO2DLayout; }
    void SetOldOCReadCompatability(bool on) { m_oldOCLayout = on; }
    bool IsOldOCReadCompatability() const { return m_oldOCLayout; }

    void Flush() { m_file->Flush(); }
    void Close() { Flush(); }
    void Abort() {}

    CArchive& operator<<(BYTE v) { return WriteValue(v); }
    CArchive& operator<<(WORD v) { return WriteValue(v); }
    CArchive& operator<<(DWORD v) { return WriteValue(v); }
    CArchive& operator<<(LONG v) { return WriteValue(v); }
    CArchive& operator<<(std::int16_t v) { return WriteValue(v); }
    CArchive& operator<<(std::int8_t v) { return WriteValue(v); }
    CArchive& operator<<(ULONGLONG v) { return WriteValue(v); }
    CArchive& operator<<(LONGLONG v) { return WriteValue(v); }
    CArchive& operator<<(float v) { return WriteValue(v); }
    CArchive& operator<<(double v) { return WriteValue(v); }
    CArchive& operator<<(bool v) { return WriteValue(BYTE(v ? 1 : 0)); }
    CArchive& operator<<(const std::string& text);
    CArchive& operator<<(const char* text) { return *this << std::string(text); }
    CArchive& operator<<(CPoint p) { return *this << p.x << p.y; }
    CArchive& operator<<(CSize s) { return *this << s.cx << s.cy; }
    CArchive& operator<<(const CRect& r) { return *this << r.left << r.top << r.right << r.bottom; }
    CArchive& operator<<(const GUID& g);

    CArchive& operator>>(BYTE& v) { return ReadValue(v); }
    CArchive& operator>>(WORD& v) { return ReadValue(v); }
    CArchive& operator>>(DWORD& v) { return ReadValue(v); }
    CArchive& operator>>(LONG& v) { return ReadValue(v); }
    CArchive& operator>>(std::int16_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::int8_t& v) { return ReadValue(v); }
    CArchive& operator>>(ULONGLONG& v) { return ReadValue(v); }
    CArchive& operator>>(LONGLONG& v) { return ReadValue(v); }
    CArchive& operator>>(float& v) { return ReadValue(v); }
    CArchive& operator>>(double& v) { return ReadValue(v); }
    CArchive& operator>>(bool& v);
    CArchive& operator>>(std::string& text);
    CArchive& operator>>(CPoint& p) { return *this >> p.x >> p.y; }
    CArchive& operator>>(CSize& s) { return *this >> s.cx >> s.cy; }
    CArchive& operator>>(CRect& r) { return *this >> r.left >> r.top >> r.right >> r.bottom; }
    CArchive& operator>>(GUID& g);

    // Objects. ReadObject answers null for a stored null and throws badClass when the stored
    // object is not of the requested class (pass null to accept any class).
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* requested);
    // Reads an object the caller will own alone: as ReadObject, but a reference to an object
    // read before is refused (badIndex), and so is any later reference to the object read here,
    // so a damaged archive cannot give one object two owners nor hand out one its owner deleted.
    CObject* ReadOwnedObject(const CRuntimeClass* requested);
    // Reads a link to an object that something else owns: a stored null or a reference to an
    // object read before (owned or not) of the requested class; a full object is refused.
    CObject* ReadReference(const CRuntimeClass* requested);
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr);
    // Registers an object (without writing it) so that later references to it are written as
    // back-references; on loading, the object takes the next index, as on the storing side.
    void MapObject(const CObject* object);

    // The schema read with the object being loaded; -1 (as unsigned) once consumed.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_objectSchema = schema; }

    // The document the archive belongs to, for objects that need it while loading.
    void* m_pDocument = nullptr;

private:
    template <class T>
    CArchive& WriteValue(T v)
    {
        Write(&v, sizeof v);
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& v)
    {
        ReadExact(&v, sizeof v);
        return *this;
    }
    [[noreturn]] void Fail(CArchiveException::Cause cause) const;
    CObject* ReadObjectImpl(const CRuntimeClass* requested, bool allowReference);
    size_t ReadStringLength(bool& unicode);

    CFile* m_file;
    bool m_loading;
    UINT m_objectSchema = UINT(-1);
    bool m_oldO2DLayout = false;
    bool m_oldOCLayout = false;

    // Storing: index of each written class and object (indices share one space starting at 1).
    std::map<const void*, DWORD> m_storeMap;
    // Loading: the table of classes and objects by index; index 0 is null.
    struct LoadEntry {
        const CRuntimeClass* cls = nullptr;
        CObject* object = nullptr;
        UINT schema = 0;
        bool owned = false; // read for one owner: never handed out by a reference
    };
    std::vector<LoadEntry> m_loadArray;
    DWORD m_mapCount = 1;
    // Objects being read inside one another; a damaged file cannot nest them without end.
    int m_readDepth = 0;
};

// Not a template: a constraint on the pointee would be tested for every pointer printed to
// any stream where this operator is visible, and fails on incomplete types.
inline CArchive& operator<<(CArchive& ar, const CObject* object)
{
    ar.WriteObject(object);
    return ar;
}

// Reads an object that must be of class T (or derived); throws badClass otherwise.
template <class T>
CArchive& operator>>(CArchive& ar, T*& object)
    requires std::is_base_of_v<CObject, T>
{
    object = static_cast<T*>(ar.ReadObject(T::GetThisClass()));
    return ar;
}
