/*
 * Implements the virtual members of a parameter object by handing them to the static schema that
 * its class declares. Where the base has a part of its own, in copying, comparing, archives and
 * property lists, CFilterParams handles that part first and the schema's fields follow. The order
 * matters most in archives, because the base's part begins with the schema word by which the
 * fields are then read. Schema() has to be usable while an object is being constructed, since the
 * constructors call Reset.
 */
#pragma once
// The members TFilterParams gives a schema-declared parameter class, and the macros that
// compile them once for each class, in the source that defines its schema:
//   IMPLEMENT_FILTER_PARAMS(CRippleParams)      its run-time class and its members
//   INSTANTIATE_FILTER_PARAMS(CRawPanelParams)  its members alone (a class without a run-time
//                                               class of its own)
// Both stand at global scope, outside every namespace (a class of a namespace is named with
// it), as an explicit instantiation must.
#include "platform/raster/filters/FilterParams.h"

#include <typeinfo>
#include <variant>

// Uses the copy constructor of Derived rather than Assign; copying the CFilterParams part goes
// through AssignBase, so the clone gets its own copy of the mask.
template <class Derived, int Type>
std::unique_ptr<CFilterParams> TFilterParams<Derived, Type>::Clone() const
{
    return std::make_unique<Derived>(Self());
}

template <class Derived, int Type>
bool TFilterParams<Derived, Type>::Assign(const CFilterParams& other)
{
    const auto* from = dynamic_cast<const Derived*>(&other);
    // The cast alone would also accept a class derived from Derived, so the exact type is checked
    // too. Both checks come before the first change, which is why false means nothing was touched.
    if (!from || typeid(other) != typeid(Derived)) return false;
    AssignBase(other);
    Derived::Schema().Copy(Self(), *from);
    // Runs last, when the base's part and the schema's fields already hold the new values.
    AssignOwn(*from);
    return true;
}

template <class Derived, int Type>
bool TFilterParams<Derived, Type>::IsEqual(const CFilterParams& other) const
{
    // Equal run-time types make the static_cast below valid. GetType is virtual and is compared as
    // well, so objects of one class that answer different types are unequal.
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const Derived&>(other);
    return BaseEqual(other) && Derived::Schema().Equal(Self(), o) && GetType() == other.GetType();
}

// Goes to the schema alone: the muted flag, the expanded flag and the mask are not reset here.
template <class Derived, int Type>
void TFilterParams<Derived, Type>::Reset()
{
    Derived::Schema().Reset(Self());
}

template <class Derived, int Type>
void TFilterParams<Derived, Type>::KeepInRange()
{
    Derived::Schema().KeepInRange(Self());
}

template <class Derived, int Type>
std::string TFilterParams<Derived, Type>::OutOfRange() const
{
    return Derived::Schema().OutOfRange(Self());
}

namespace FilterParamsDetail {
// Types are matched exactly, without conversions, and one that is not listed counts as Text.
template <class V>
FilterFieldInfo::Kind KindOf()
{
    if constexpr (std::same_as<V, bool>) return FilterFieldInfo::Flag;
    else if constexpr (std::same_as<V, int>) return FilterFieldInfo::Integer;
    else if constexpr (std::same_as<V, DWORD>) return FilterFieldInfo::Colour;
    else if constexpr (std::same_as<V, double>) return FilterFieldInfo::Real;
    else if constexpr (std::same_as<V, CParamMap>) return FilterFieldInfo::Map;
    else return FilterFieldInfo::Text;
}
} // namespace FilterParamsDetail

template <class Derived, int Type>
std::vector<FilterFieldInfo> TFilterParams<Derived, Type>::GetFields() const
{
    std::vector<FilterFieldInfo> fields;
    for (const auto& field : Derived::Schema().GetFields())
        std::visit(
            [&](const auto& f) {
                using V = std::remove_cvref_t<decltype(f.defaultValue)>;
                FilterFieldInfo info;
                info.name = f.name;
                info.kind = FilterParamsDetail::KindOf<V>();
                // The test is made at compile time because the conversions to double in this
                // branch need not compile for a text or map field.
                if constexpr (std::remove_cvref_t<decltype(f)>::kIsNumber) {
                    info.defaultValue = double(f.defaultValue);
                    // A number with neither bound gets low 1 and high 0, the reversed pair that
                    // FilterFieldInfo defines as no range.
                    info.low = f.low ? double(*f.low) : 1;
                    info.high = f.high ? double(*f.high) : 0;
                } else if constexpr (std::same_as<V, bool>) {
                    info.defaultValue = f.defaultValue ? 1 : 0;
                    info.low = 0;
                    info.high = 1;
                } else {
                    // Text and map fields have no range either, and their defaultValue stays 0
                    // because it cannot express their default.
                    info.low = 1;
                    info.high = 0;
                }
                fields.push_back(info);
            },
            field);
    return fields;
}

template <class Derived, int Type>
Kernel::CPtr<Kernel::CBaseBitmap> TFilterParams<Derived, Type>::GetMapField(std::string_view name) const
{
    const CParamField<Derived, CParamMap>* field = MapFieldNamed(name);
    // An unknown name and an empty map both answer null; SetMapField's result tells the two apart.
    return field ? field->get(Self()).Get() : nullptr;
}

template <class Derived, int Type>
bool TFilterParams<Derived, Type>::SetMapField(std::string_view name, Kernel::CPtr<Kernel::CBaseBitmap> map)
{
    const CParamField<Derived, CParamMap>* field = MapFieldNamed(name);
    if (field) field->set(Self(), CParamMap(std::move(map)));
    return field != nullptr;
}

template <class Derived, int Type>
void TFilterParams<Derived, Type>::Serialize(CArchive& ar)
{
    // The word may be higher than the class's own: a class of schema 10 with a mask stores 13. The
    // fields are given that same word when storing and when loading, so both directions choose the
    // same layout.
    const int stored = SerializeSchemaAndBase(ar, Derived::Schema().GetSchema());
    Derived::Schema().SerializeFields(ar, Self(), stored);
}

template <class Derived, int Type>
bool TFilterParams<Derived, Type>::GetProperties(IClassProperty& list) const
{
    // The base's keys and the schema's field names share one list, so a field named Muted,
    // Expanded or Mask would collide with them.
    if (!CFilterParams::GetProperties(list)) return false;
    Derived::Schema().GetProperties(list, Self());
    return true;
}

template <class Derived, int Type>
bool TFilterParams<Derived, Type>::SetProperties(IClassProperty& list)
{
    // The base reads first, and a list it refuses never reaches the fields.
    return CFilterParams::SetProperties(list) && Derived::Schema().SetProperties(list, Self());
}

template <class Derived, int Type>
const CParamField<Derived, CParamMap>* TFilterParams<Derived, Type>::MapFieldNamed(std::string_view name)
{
    // Fields without a property key are skipped before the comparison, as a string_view cannot be
    // compared with a null pointer. The answer points into the schema's own list and is not the
    // caller's to free.
    for (const auto& field : Derived::Schema().GetFields())
        if (const auto* map = std::get_if<CParamField<Derived, CParamMap>>(&field); map && map->name && name == map->name)
            return map;
    return nullptr;
}

// An explicit instantiation compiles every member at this point, so the class must be complete and
// its Schema() declared.
#define INSTANTIATE_FILTER_PARAMS(cls) template class TFilterParams<cls, cls::kType>;

#define IMPLEMENT_FILTER_PARAMS(cls)                                                                                   \
    IMPLEMENT_SERIAL(cls, CFilterParams, 1)                                                                            \
    INSTANTIATE_FILTER_PARAMS(cls)
