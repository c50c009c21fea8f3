#pragma once
// The stored forms shared by the preset classes: integer keys written every time and read
// back (absent: 0 when the tree resets missing values, else unchanged), and enumeration keys
// written by name only when they differ from their default (or every value is asked for).
#include "platform/kernel/PropertyList.h"

class CArchive;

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

} // namespace PresetFields
