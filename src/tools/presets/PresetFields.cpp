/*
 * Moves single values between preset members and a property tree, so that the preset classes share
 * one treatment of absent, unreadable and default values. The tree itself decides, through
 * ResetsMissing and WritesDefaults, whether gaps are reset and defaults written.
 */
#include "src/tools/presets/PresetFields.h"

#include "platform/kernel/EnumNames.h"
#include "platform/schema/OCFF.h"

namespace PresetFields {

int SerializeSchema(CArchive& ar, int schema)
{
    OCFF::SerializeSchema(ar, schema);
    return schema;
}

void WriteInt(IClassProperty& list, const char* key, int value) { list.SetValue(key, CVariant(value)); }

// A key that is present but does not convert to an integer leaves the value alone, even in a tree
// that resets missing ones.
void ReadInt(IClassProperty& list, const char* key, int& value)
{
    if (const CVariant* stored = list.FindValue(key)) {
        if (const auto read = stored->AsInt()) value = *read;
    } else if (list.ResetsMissing()) {
        value = 0;
    }
}

void WriteBool(IClassProperty& list, const char* key, bool value) { WriteInt(list, key, value ? 1 : 0); }

void ReadBool(IClassProperty& list, const char* key, bool& value)
{
    if (const CVariant* stored = list.FindValue(key)) {
        if (const auto read = stored->AsBool()) value = *read;
    } else if (list.ResetsMissing()) {
        value = false;
    }
}

// A value with no name in the table is skipped too, or stored as an empty string when defaults are
// written.
void WriteEnum(IClassProperty& list, const char* key, unsigned long value, unsigned long defaultValue,
               const char* const* names)
{
    if (!list.WritesDefaults() && value == defaultValue) return;
    const std::string name = Kernel::GetEnumName(int(value), names);
    if (!name.empty() || list.WritesDefaults()) list.SetValue(key, CVariant(name));
}

// Unlike ReadInt, an unknown name counts as missing and is reset to the default if the tree
// resets.
void ReadEnum(IClassProperty& list, const char* key, unsigned long& value, unsigned long defaultValue,
              const char* const* names)
{
    const CVariant* stored = list.FindValue(key);
    const auto name = stored ? stored->AsString() : std::nullopt;
    int found = 0;
    if (name && Kernel::GetEnumFromName(*name, found, names)) value = (unsigned long)found;
    else if (list.ResetsMissing()) value = defaultValue;
}

} // namespace PresetFields
