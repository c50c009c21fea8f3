#pragma once
// CObject and run-time classes: each class registers its name, base, schema number and
// factory once, so that archives can re-create objects by class name.
#include "platform/win/WinTypes.h"

#include <string_view>

class CArchive;
class CObject;

// Set in a schema number to let the class read older schemas itself.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    const char* m_lpszClassName;
    UINT m_wSchema; // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CRuntimeClass(const char* name, UINT schema, CObject* (*create)(), const CRuntimeClass* base);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    // A new object of this class, or null when the class is not dynamically creatable.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // The schema stored in archives (without the versionable flag).
    WORD StoredSchema() const { return WORD(m_wSchema & 0xFFFF); }
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }

    // The registered class of that name, or null.
    static const CRuntimeClass* FromName(std::string_view name);
    static CObject* CreateObject(std::string_view name);
};

class CObject {
public:
    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    bool IsSerializable() const { return GetRuntimeClass()->StoredSchema() != 0xFFFF; }
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                                                                           \
public:                                                                                                                \
    static const CRuntimeClass class##cls;                                                                             \
    static const CRuntimeClass* GetThisClass() { return &class##cls; }                                                \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls)                                                                                         \
    DECLARE_DYNAMIC(cls)                                                                                               \
    static CObject* CreateObject();

#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)

#define ONDIX_IMPLEMENT_RUNTIMECLASS(cls, base, schema, create)                                                        \
    const CRuntimeClass cls::class##cls(#cls, (schema), (create), RUNTIME_CLASS(base));                               \
    const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

#define IMPLEMENT_DYNAMIC(cls, base) ONDIX_IMPLEMENT_RUNTIMECLASS(cls, base, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base)                                                                                 \
    CObject* cls::CreateObject() { return new cls; }                                                                   \
    ONDIX_IMPLEMENT_RUNTIMECLASS(cls, base, 0xFFFFu, cls::CreateObject)

#define IMPLEMENT_SERIAL(cls, base, schema)                                                                            \
    CObject* cls::CreateObject() { return new cls; }                                                                   \
    ONDIX_IMPLEMENT_RUNTIMECLASS(cls, base, schema, cls::CreateObject)

// Downcast that checks the run-time class; null when the object is not of that class.
template <class T>
T* DynamicDowncast(CObject* p)
{
    return p && p->IsKindOf(T::GetThisClass()) ? static_cast<T*>(p) : nullptr;
}
