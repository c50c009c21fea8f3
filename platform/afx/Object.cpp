/*
 * Keeps a registry from class name to CRuntimeClass, which each descriptor joins in its
 * constructor, so that objects can be created from a stored name.
 */
#include "platform/afx/Object.h"
#include "platform/afx/RuntimeClasses.h"

#include <map>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*, std::less<>>& ClassRegistry()
{
    // Built on first use, because descriptors in other source files register during static
    // initialisation, whose order across files is not fixed. std::less<> lets find take a
    // string_view without building a string.
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}

} // namespace

const CRuntimeClass CObject::classCObject("CObject", 0xFFFFu, nullptr, nullptr);

CRuntimeClass::CRuntimeClass(const char* name, UINT schema, CObject* (*create)(), const CRuntimeClass* base)
    : m_lpszClassName(name), m_wSchema(schema), m_pfnCreateObject(create), m_pBaseClass(base)
{
    // emplace keeps the first class when a name comes twice. The registry holds bare pointers, so
    // a descriptor must live as long as lookups are made.
    ClassRegistry().emplace(name, this);
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Starts at this class, so a class counts as derived from itself; descriptors are compared by
    // address, not by name.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    auto& registry = ClassRegistry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(std::string_view name)
{
    const CRuntimeClass* cls = FromName(name);
    return cls ? cls->CreateObject() : nullptr;
}

void ForEachRuntimeClass(const std::function<void(const CRuntimeClass&)>& fn)
{
    for (const auto& [name, cls] : ClassRegistry()) fn(*cls);
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}
