#pragma once
// Objects that layers, filter items and groups store inside their archive records and
// property lists: one object read as owned or shared, one object in a named child list, and
// lists of owned objects whose entries of another class are skipped.
#include "platform/afx/Archive.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"

#include <memory>
#include <vector>

namespace ObjectLists {

// A stored T that the caller owns alone; none for a stored null.
template <class T>
std::unique_ptr<T> ReadOwned(CArchive& ar)
{
    return std::unique_ptr<T>(static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass())));
}

// A stored reference-counted T that other records may share; none for a stored null.
template <class T>
Kernel::CPtr<T> ReadShared(CArchive& ar)
{
    return Kernel::CPtr<T>(static_cast<T*>(ar.ReadObject(T::GetThisClass())));
}

// Every stored entry takes at least a class reference.
inline constexpr ULONGLONG kMinEntryBytes = 2;

// A child list holding the object: written when there is an object or the list writes
// defaults. False when the object fails to write itself.
inline bool WriteChild(IClassProperty& list, const char* name, const IPropHandler* object)
{
    if (!object && !list.WritesDefaults()) return true;
    IClassProperty* child = list.AddChild(name);
    return !object || child->WriteObject(*object);
}

// The object of the child list when it is a T; none otherwise.
template <class T>
std::unique_ptr<T> ReadChild(IClassProperty& list, const char* name)
{
    IClassProperty* child = list.GetChild(name);
    return child ? child->ReadObjectOf<T>() : nullptr;
}

// A 32-bit count and the objects. Loading checks the count against the bytes left and keeps
// only the entries that are T.
template <class T>
void Serialize(CArchive& ar, std::vector<std::unique_ptr<T>>& list)
{
    if (ar.IsStoring()) {
        ar << DWORD(list.size());
        for (const auto& entry : list) ar.WriteObject(entry.get());
        return;
    }
    DWORD count = 0;
    ar >> count;
    ar.EnsureAvailable(count, kMinEntryBytes);
    list.clear();
    for (DWORD i = 0; i < count; ++i) {
        std::unique_ptr<CObject> object(ar.ReadOwnedObject(RUNTIME_CLASS(CObject)));
        if (auto* entry = dynamic_cast<T*>(object.get())) {
            object.release();
            list.emplace_back(entry);
        }
    }
}

// The objects as the items of a child list.
template <class T>
bool WriteItems(IClassProperty& list, const char* name, const std::vector<std::unique_ptr<T>>& entries)
{
    IClassProperty* items = list.AddChild(name);
    for (const auto& entry : entries)
        if (!items->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*entry)) return false;
    return true;
}

// The items of a child list that are T, in order.
template <class T>
std::vector<std::unique_ptr<T>> ReadItems(const IClassProperty& items)
{
    std::vector<std::unique_ptr<T>> entries;
    for (IClassProperty* entry : items.GetItems())
        if (auto object = entry->ReadObjectOf<T>()) entries.push_back(std::move(object));
    return entries;
}

} // namespace ObjectLists
