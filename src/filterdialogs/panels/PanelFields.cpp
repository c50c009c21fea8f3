/*
 * Moves one named parameter field in or out as a double by way of a property list, so callers need
 * not know the concrete parameter class. Reading falls back to the field table's default when the
 * list has no such value; writing uses the table's kind to pick the variant's type.
 */
#include "src/filterdialogs/panels/PanelFields.h"

#include "platform/raster/filters/FilterParams.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace {
const FilterFieldInfo* PfFieldOf(const std::vector<FilterFieldInfo>& fields, const char* name)
{
    for (const FilterFieldInfo& field : fields)
        if (field.name && std::string_view(field.name) == name) return &field;
    return nullptr;
}

FilterFieldInfo::Kind PfKindOf(const CFilterParams& params, const char* name)
{
    const std::vector<FilterFieldInfo> fields = params.GetFields();
    const FilterFieldInfo* field = PfFieldOf(fields, name);
    return field ? field->kind : FilterFieldInfo::Integer;
}
} // namespace

double GetPanelField(const CFilterParams& params, const char* name)
{
    IClassProperty list;
    params.GetProperties(list);
    CVariant value;
    if (!list.GetValue(name, value)) {
        // The property form leaves out values equal to their defaults.
        const std::vector<FilterFieldInfo> fields = params.GetFields();
        const FilterFieldInfo* field = PfFieldOf(fields, name);
        return field ? field->defaultValue : 0;
    }
    // Only a true Bool becomes 1 or 0 here; a number goes on to AsDouble, so 5 stays 5 even if it
    // also reads as a flag.
    if (const std::optional<bool> flag = value.AsBool(); flag && value.GetType() == CVariant::Type::Bool) return *flag ? 1 : 0;
    return value.AsDouble().value_or(0);
}

void SetPanelField(CFilterParams& params, const char* name, double value)
{
    IClassProperty list;
    switch (PfKindOf(params, name)) {
    case FilterFieldInfo::Real: list.SetValue(name, CVariant(value)); break;
    case FilterFieldInfo::Flag: list.SetValue(name, CVariant(value != 0)); break;
    case FilterFieldInfo::Colour: list.SetValue(name, CVariant(unsigned(value))); break;
    // Unknown names land here too, because PfKindOf answers Integer for them.
    default: list.SetValue(name, CVariant(int(value))); break;
    }
    params.SetProperties(list);
}

int PanelLeadingInt(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Matters where long is wider than int: 3000000000 is held to 2147483647.
    return int(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
