#pragma once
// The stored forms shared by the preset classes: integer keys written every time and read
// back (absent: 0 when the tree resets missing values, else unchanged), and enumeration keys
// written by name only when they differ from their default (or every value is asked for),
// and held objects (a pattern, a gradient) with their class.
#include "platform/afx/Archive.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/RefCount.h"

#include <memory>

namespace PresetFields {

// Each level's schema number: written as given, read back into the variable.
int SerializeSchema(CArchive& ar, int schema);

void WriteInt(IClassProperty& list, const char* key, int value);
void ReadInt(IClassProperty& list, const char* key, int& value);
// A boolean held as a byte: written as 0 or 1, read through its truth.
void WriteBool(IClassProperty& list, const char* key, bool value);
void ReadBool(IClassProperty& list, const char* key, bool& value);
// An enumeration by the names of a table that ends with an empty name.
void WriteEnum(IClassProperty& list, const char* key, unsigned long value, unsigned long defaultValue,
               const char* const* names);
void ReadEnum(IClassProperty& list, const char* key, unsigned long& value, unsigned long defaultValue,
              const char* const* names);

// A held object in the archive: written with its class, read as one the preset owns.
template <class T>
void SerializeObject(CArchive& ar, Kernel::CPtr<T>& object)
{
    if (ar.IsStoring()) {
        ar.WriteObject(object.get());
    } else if (T* read = static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass()))) {
        object = Kernel::CPtr<T>(read);
    }
}

// A held object as a child node; an object of another class keeps the one held before.
template <class T>
void WriteObjectKey(IClassProperty& list, const char* key, const Kernel::CPtr<T>& object)
{
    if (!object && !list.WritesDefaults()) return;
    IClassProperty* child = list.AddChild(key);
    if (object) child->WriteObject(*object);
}

template <class T>
void ReadObjectKey(IClassProperty& list, const char* key, Kernel::CPtr<T>& object)
{
    IClassProperty* child = list.GetChild(key);
    if (!child) return;
    if (std::unique_ptr<T> read = child->ReadObjectOf<T>()) object = Kernel::CPtr<T>(read.release());
}

} // namespace PresetFields
