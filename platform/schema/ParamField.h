#pragma once
// One field of a parameter class as its schema declares it: the property name, how the value
// is reached in an object, its default, the range a number is kept in, the first schema whose
// archives hold it and, for a flag, whether the archive holds it as a byte or as 32 bits.
//
// Fields are made with ParamField:
//   ParamField<&CRipple::m_amplitude>("Amplitude", 10).Range(1, 999)        a data member
//   ParamField<&CPrefs::GetUnits, &CPrefs::SetUnits>("Units", 7)             a getter and a setter
//   ParamField<CPrefs, int>("Overlap", getFunction, setFunction, 0)          two functions
// The value type of a field is one of bool, int, DWORD, double, std::string and CParamMap; a member of
// another type is converted to and from it (ParamField<&C::m_colour, int>).
#include "platform/win/WinTypes.h"

#include <cmath>
#include <cstdio>
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace ParamFieldDetail {
// A number as messages show it: whole numbers as they are, others in %g form.
template <class V>
std::string NumberText(V value)
{
    if constexpr (std::is_floating_point_v<V>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(value));
        return text;
    } else {
        return std::to_string(value);
    }
}
} // namespace ParamFieldDetail

template <class Owner, class V>
struct CParamField {
    static constexpr bool kIsNumber = std::is_arithmetic_v<V> && !std::same_as<V, bool>;

    const char* name = nullptr; // the property name; null: the field has no property form
    V (*get)(const Owner&) = nullptr;
    void (*set)(Owner&, const V&) = nullptr;
    V defaultValue{};
    std::optional<V> low;  // numbers only
    std::optional<V> high;
    int since = 0;            // the first schema whose archives hold the field; 0: every schema
    bool flagAsDWord = false; // a flag stored as a 32-bit 0 or 1 instead of one byte
    bool stored = true;       // false: archives never hold it (it reads back as its default)
    bool finiteOnly = false;  // an infinite value is refused as well, not clamped

    CParamField Range(V lowest, V highest) const
        requires kIsNumber
    {
        CParamField field = *this;
        field.low = lowest;
        field.high = highest;
        return field;
    }
    // Refuses infinite values as it refuses values that are not numbers.
    CParamField Finite() const
        requires std::is_floating_point_v<V>
    {
        CParamField field = *this;
        field.finiteOnly = true;
        return field;
    }
    CParamField Since(int schema) const
    {
        CParamField field = *this;
        field.since = schema;
        return field;
    }
    CParamField StoredAsDWord() const
        requires std::same_as<V, bool>
    {
        CParamField field = *this;
        field.flagAsDWord = true;
        return field;
    }

    CParamField NotStored() const
    {
        CParamField field = *this;
        field.stored = false;
        return field;
    }

    bool InArchiveOf(int storedSchema) const { return stored && (since == 0 || storedSchema >= since); }
    // The value the field takes for a value given it: a number is clamped to the range; a
    // value that is not a number is refused.
    std::optional<V> Checked(V value) const
    {
        if constexpr (std::is_floating_point_v<V>)
            if (std::isnan(value) || (finiteOnly && std::isinf(value))) return std::nullopt;
        if constexpr (kIsNumber) {
            if (low && value < *low) value = *low;
            if (high && value > *high) value = *high;
        }
        return value;
    }
    // Why the field would not take the value as it is (outside its range, or not a number): a
    // text naming the field and the value, such as "Radius 1e+08 is outside 0.1 to 250"; none
    // when it would.
    std::optional<std::string> Refusal(V value) const
    {
        if constexpr (kIsNumber) {
            const std::string field = name ? name : "A value";
            const std::optional<V> checked = Checked(value);
            if (!checked) return field + " " + ParamFieldDetail::NumberText(value) + " is not a number";
            if (!(*checked == value))
                return field + " " + ParamFieldDetail::NumberText(value) + " is outside " +
                       ParamFieldDetail::NumberText(low.value_or(value)) + " to " +
                       ParamFieldDetail::NumberText(high.value_or(value));
        }
        return std::nullopt;
    }
};

namespace ParamFieldDetail {

template <auto Member>
struct MemberOf;
template <class O, class M, M O::*P>
struct MemberOf<P> {
    using Owner = O;
    using Value = M;
};

template <auto Getter>
struct GetterOf;
template <class O, class R, R (O::*P)() const>
struct GetterOf<P> {
    using Owner = O;
    using Value = std::remove_cvref_t<R>;
};

} // namespace ParamFieldDetail

// A field reached through two functions; with the class and the value type named, captureless
// lambdas serve.
template <class Owner, class V>
CParamField<Owner, V> ParamField(const char* name, V (*get)(const Owner&), void (*set)(Owner&, const V&),
                                 std::type_identity_t<V> defaultValue)
{
    CParamField<Owner, V> field;
    field.name = name;
    field.get = get;
    field.set = set;
    field.defaultValue = std::move(defaultValue);
    return field;
}

// A field held in a data member.
template <auto Member, class V = typename ParamFieldDetail::MemberOf<Member>::Value>
CParamField<typename ParamFieldDetail::MemberOf<Member>::Owner, V> ParamField(const char* name,
                                                                              std::type_identity_t<V> defaultValue)
{
    using Owner = typename ParamFieldDetail::MemberOf<Member>::Owner;
    using Stored = typename ParamFieldDetail::MemberOf<Member>::Value;
    return ParamField<Owner, V>(
        name, [](const Owner& owner) { return static_cast<V>(owner.*Member); },
        [](Owner& owner, const V& value) { owner.*Member = static_cast<Stored>(value); }, std::move(defaultValue));
}

// A field reached through a const getter and a setter of the class.
template <auto Getter, auto Setter, class V = typename ParamFieldDetail::GetterOf<Getter>::Value>
CParamField<typename ParamFieldDetail::GetterOf<Getter>::Owner, V> ParamField(const char* name,
                                                                              std::type_identity_t<V> defaultValue)
{
    using Owner = typename ParamFieldDetail::GetterOf<Getter>::Owner;
    return ParamField<Owner, V>(
        name, [](const Owner& owner) { return static_cast<V>((owner.*Getter)()); },
        [](Owner& owner, const V& value) { (owner.*Setter)(value); }, std::move(defaultValue));
}

