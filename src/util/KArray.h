#pragma once
// The program's own archived arrays of fixed-size elements: CKArrayG holds untyped elements,
// CKArrayB<T> types them, and CArrayLong, CArrayPoint and CArrayShort are the stored kinds.
// Misuse (a bad index, count or size) goes to the fatal-error reporter and changes nothing;
// broken invariants throw CKAssertException; a stored count that the archive cannot hold is
// refused with the archive exception before anything is allocated.
#include "platform/afx/Archive.h"
#include "platform/common/OCObject.h"
#include "platform/win/Geometry.h"

#include <functional>

class CKArrayG : public virtual OCObject {
    DECLARE_DYNAMIC(CKArrayG)
public:
    explicit CKArrayG(int elementSize);
    CKArrayG(const CKArrayG&) = delete;
    CKArrayG& operator=(const CKArrayG&) = delete;
    ~CKArrayG() override;

    int GetSize() const { return m_size; }
    int GetAllocSize() const { return m_capacity; }
    int GetElementSize() const { return m_elementSize; }
    void* GetData() { return m_data; }
    const void* GetData() const { return m_data; }
    // The largest capacity the element size allows.
    int Limit() const;

    void SetAllocSize(int n);
    void SetSize(int n);
    void GrowTo(int n);
    void RemoveAll();
    void RemoveAt(int index, int count = 1);
    void InsertArrayAt(int index, const void* source, int count);
    void InsertAt(int index, const void* element, int count = 1);
    void Copy(const CKArrayG& other);
    // Stable sort; compare is negative when its first element sorts first.
    void Sort(int (*compare)(const void*, const void*));

    // The stored form: the negated schema tag when it is not 0, the count, the raw elements.
    void SerializeRaw(CArchive& ar);
    void AssertValid() const override;

protected:
    virtual void DestructElements(void*, int) {}
    virtual void CopyElements(void* destination, const void* source, int count);
    virtual void ConstructElements(void* elements, int count);
    BYTE* At(int index) const { return m_data + size_t(index) * size_t(m_elementSize); }
    int m_schemaTag = -1;

private:
    void ReportMisuse(unsigned stringId, int a, int b, int c) const;
    // Grows storage for count more elements with headroom; false when that is impossible.
    bool MakeRoom(int count);

    BYTE* m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
    int m_elementSize;
};

template <class T>
class CKArrayB : public CKArrayG {
public:
    CKArrayB() : CKArrayG(sizeof(T)) { m_schemaTag = 0; }
    explicit CKArrayB(int count) : CKArrayB() { SetSize(count); }
    ~CKArrayB() override { RemoveAll(); }

    T& operator[](int i) { return *reinterpret_cast<T*>(At(i)); }
    const T& operator[](int i) const { return *reinterpret_cast<const T*>(At(i)); }
    T GetAt(int i) const { return (*this)[i]; }
    void SetAt(int i, const T& v) { (*this)[i] = v; }
    int Add(const T& v)
    {
        InsertAt(GetSize(), &v, 1);
        return GetSize() - 1;
    }
    void Serialize(CArchive& ar) override { SerializeRaw(ar); }
};

class CArrayLong : public CKArrayB<std::int32_t> {
    DECLARE_DYNCREATE(CArrayLong)
public:
    using CKArrayB::CKArrayB;
    CArrayLong(const CArrayLong& other) : CKArrayB() { Copy(other); }
};

class CArrayShort : public CKArrayB<std::int16_t> {
    DECLARE_DYNCREATE(CArrayShort)
public:
    using CKArrayB::CKArrayB;
};

class CArrayPoint : public CKArrayB<CPoint> {
    DECLARE_DYNCREATE(CArrayPoint)
public:
    using CKArrayB::CKArrayB;
    CArrayPoint(const CArrayPoint& other) : CKArrayB() { Copy(other); }
    // The points as the child list "Points", one item per point.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

protected:
    void ConstructElements(void*, int) override {} // new points are left unset
};

// The node record of the older curves adjustment.
struct CCurveNodeList {
    CArrayPoint nodes;
    CArrayShort flags;
    std::int32_t value = 0;

    void Read(CArchive& ar);
    bool IsNode(int index) const { return (flags[index] & 0x70) == 0x10; }
};

int FindPtrIndex(const void* const* pointers, int count, const void* pointer);
// −1, 0 or 1 for two 32-bit values given by address: the comparison for sorting a CArrayLong.
int CompareLong(const void* a, const void* b);

// Draws a polyline in chunks of at most 16383 points that share their joining points, as
// the drawing surface takes no more at once. polyline answers false when a chunk fails.
void DrawPolyline(const std::function<bool(const CPoint*, int)>& polyline, const CArrayPoint& points);
