#include "src/filterdialogs/panels/PanelFields.h"

#include "platform/raster/filters/FilterParams.h"

#include <string_view>

namespace {
FilterFieldInfo::Kind PfKindOf(const CFilterParams& params, const char* name)
{
    for (const FilterFieldInfo& field : params.GetFields())
        if (field.name && std::string_view(field.name) == name) return field.kind;
    return FilterFieldInfo::Integer;
}
} // namespace

double GetPanelField(const CFilterParams& params, const char* name)
{
    IClassProperty list;
    params.GetProperties(list);
    CVariant value;
    if (!list.GetValue(name, value)) return 0;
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
    default: list.SetValue(name, CVariant(int(value))); break;
    }
    params.SetProperties(list);
}
