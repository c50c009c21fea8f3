/*
 * Blends two sets of filter parameters through their property lists: a clone of the start carries
 * the fields that cannot be blended, and the blended numbers are written over it.
 */
#include "src/panels/animation/FilterParamsTween.h"

#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/FilterParams.h"

#include <cmath>
#include <typeinfo>

namespace {
// The field's value in the list, else its default.
double FieldValue(const IClassProperty& list, const FilterFieldInfo& field)
{
    // Stays in place when the list has no such property, so a missing value still blends from a
    // usable number.
    double value = field.defaultValue;
    if (field.kind == FilterFieldInfo::Real) {
        GetPropDouble(list, field.name, value);
    } else if (int whole = 0; GetPropInt(list, field.name, whole)) {
        value = whole;
    }
    return value;
}
} // namespace

std::unique_ptr<CFilterParams> TweenParams(const CFilterParams& start, const CFilterParams& end, double percent)
{
    std::unique_ptr<CFilterParams> result = start.Clone();
    // Fields are matched by name, which has meaning only between two objects of the same class.
    if (typeid(start) != typeid(end)) return result;
    IClassProperty from, to, between;
    start.GetProperties(from);
    end.GetProperties(to);
    for (const FilterFieldInfo& field : start.GetFields()) {
        if (!field.name || (field.kind != FilterFieldInfo::Integer && field.kind != FilterFieldInfo::Real)) continue;
        const double a = FieldValue(from, field);
        // From 10 to 25 at 50 percent gives 17.5, which a whole-number field rounds to 18.
        const double value = a + (FieldValue(to, field) - a) * percent / 100.0;
        if (field.kind == FilterFieldInfo::Real)
            between.SetValue(field.name, CVariant(value));
        else
            between.SetValue(field.name, CVariant(int(std::lround(value))));
    }
    // Holds just the blended fields.
    result->SetProperties(between);
    return result;
}
