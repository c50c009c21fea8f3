#pragma once
// CParamSchema: the fields of a parameter class, declared once, and what follows from them:
//   - the archive form: the schema word (OCFF::SerializeSchema), then each field in order
//     through the OCFF helpers; reading an older schema leaves the fields it does not hold at
//     their defaults and then runs the class's migration (before ranges apply, so that it may
//     convert values an older schema held in other units);
//   - the property form: each named field as a value of a property list, written unless it
//     holds its default (or the tree asks for defaults), read back by name;
//   - validation on every read: numbers are clamped to their range and a value that is not a
//     number is refused, in which case the object is left as it was;
//   - the check of values given from outside (OutOfRange), which names the first value out of
//     its range so that the caller can refuse it;
//   - reset to the defaults, copy and equality.
// A field holds a bool, int, DWORD, double, std::string or a bitmap (CParamMap, whose property
// form is a byte block).
// The schema is usually a function-local static of the class:
//   const CParamSchema<CRipple>& CRipple::Schema()
//   {
//       static const CParamSchema<CRipple> schema(3, {
//           ParamField<&CRipple::m_amplitude>("Amplitude", 10).Range(1, 999),
//           ParamField<&CRipple::m_colour>("Colour", 0u).Since(2),
//       });
//       return schema;
//   }
#include "platform/afx/Archive.h"
#include "platform/kernel/PropertyList.h"
#include "platform/schema/OCFF.h"
#include "platform/schema/ParamField.h"
#include "platform/schema/ParamMap.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ParamSchemaDetail {

inline void SerializeValue(CArchive& ar, bool& value, bool asDWord)
{
    if (asDWord) OCFF::SerializeAsBool(ar, value);
    else OCFF::Serialize(ar, value);
}
template <class V>
void SerializeValue(CArchive& ar, V& value, bool)
{
    OCFF::Serialize(ar, value);
}

template <class V>
std::optional<V> FromVariant(const CVariant& value)
{
    if constexpr (std::same_as<V, bool>) return value.AsBool();
    else if constexpr (std::same_as<V, int>) return value.AsInt();
    else if constexpr (std::same_as<V, DWORD>) return value.AsUInt();
    else if constexpr (std::same_as<V, double>) return value.AsDouble();
    else if constexpr (std::same_as<V, CParamMap>) return value.AsBlob() ? CParamMap::FromBytes(*value.AsBlob()) : std::nullopt;
    else return value.AsString();
}

template <class V>
CVariant ToVariant(const V& value)
{
    if constexpr (std::same_as<V, CParamMap>) return CVariant(value.ToBytes());
    else return CVariant(value);
}

} // namespace ParamSchemaDetail

template <class Owner>
class CParamSchema {
public:
    using Field = std::variant<CParamField<Owner, bool>, CParamField<Owner, int>, CParamField<Owner, DWORD>,
                               CParamField<Owner, double>, CParamField<Owner, std::string>, CParamField<Owner, CParamMap>>;
    // Runs after an archive of an older schema was read, with the fields it did not hold at
    // their defaults.
    using Migration = void (*)(Owner& owner, int storedSchema);

    CParamSchema(int schema, std::vector<Field> fields, Migration migrate = nullptr)
        : m_schema(schema), m_fields(std::move(fields)), m_migrate(migrate)
    {
        static constexpr Work work{&CParamSchema::ResetFields,      &CParamSchema::CopyFields,
                                   &CParamSchema::EqualFields,      &CParamSchema::SerializeEachField,
                                   &CParamSchema::GetEachProperty,  &CParamSchema::SetEachProperty,
                                   &CParamSchema::FirstOutOfRange,  &CParamSchema::ClampFields};
        m_work = &work;
    }

    // Refuses archives of a schema before `oldest` and property lists holding any of `retired`:
    // for a class whose fields were laid out otherwise before, so that an older form is never
    // read as the new one.
    CParamSchema RefusingOlder(int oldest, std::vector<const char*> retired = {}) &&
    {
        m_oldest = oldest;
        m_retired = std::move(retired);
        return std::move(*this);
    }

    int GetSchema() const { return m_schema; }
    const std::vector<Field>& GetFields() const { return m_fields; }

    void Reset(Owner& owner) const { (this->*m_work->reset)(owner); }
    void Copy(Owner& to, const Owner& from) const { (this->*m_work->copy)(to, from); }
    bool Equal(const Owner& a, const Owner& b) const { return (this->*m_work->equal)(a, b); }

    // The schema word then the fields. Any stored schema is read.
    void Serialize(CArchive& ar, Owner& owner) const
    {
        const int stored = SerializeSchema(ar);
        SerializeFields(ar, owner, stored);
    }
    // The schema word alone, for classes that put their base's data between it and the fields:
    // answers the schema read, or this schema when storing.
    int SerializeSchema(CArchive& ar) const
    {
        int schema = m_schema;
        OCFF::SerializeSchema(ar, schema);
        return schema;
    }
    // The fields alone, as an archive of the stored schema holds them. A damaged archive
    // (cut short, or a value that is not a number) raises the archive's exception and changes
    // nothing.
    void SerializeFields(CArchive& ar, Owner& owner, int storedSchema) const
    {
        (this->*m_work->serializeFields)(ar, owner, storedSchema);
    }

    // The named fields as values of the list.
    void GetProperties(IClassProperty& list, const Owner& owner) const { (this->*m_work->getProperties)(list, owner); }
    // Reads the named fields: a value present is taken (clamped to its range); an absent one
    // goes back to its default when the tree resets missing values, else stays. False, changing
    // nothing, when a value cannot be read as its field's type or is not a number, or when the
    // list holds a retired name.
    bool SetProperties(const IClassProperty& list, Owner& owner) const
    {
        return (this->*m_work->setProperties)(list, owner);
    }

    // The first value of the object that its field would not take as it is (outside its range,
    // or not a number), as a text naming the field and the value; empty when there is none.
    // Values that come from scripts, macros, guide pages and other programs are checked with it
    // and refused, where reading a stored form clamps them.
    std::string OutOfRange(const Owner& owner) const { return (this->*m_work->outOfRange)(owner); }

    // Clamps every number to its range; one that is not a number takes its default.
    void KeepInRange(Owner& owner) const { (this->*m_work->keepInRange)(owner); }

private:
    using Value = std::variant<bool, int, DWORD, double, std::string, CParamMap>;

    // The work over the fields, reached through this table so that it is compiled once, where
    // the schema is constructed (its class's own source), and not in every source that copies,
    // compares or stores an object of the class: each of these visits a variant of six field
    // types.
    struct Work {
        void (CParamSchema::*reset)(Owner&) const;
        void (CParamSchema::*copy)(Owner&, const Owner&) const;
        bool (CParamSchema::*equal)(const Owner&, const Owner&) const;
        void (CParamSchema::*serializeFields)(CArchive&, Owner&, int) const;
        void (CParamSchema::*getProperties)(IClassProperty&, const Owner&) const;
        bool (CParamSchema::*setProperties)(const IClassProperty&, Owner&) const;
        std::string (CParamSchema::*outOfRange)(const Owner&) const;
        void (CParamSchema::*keepInRange)(Owner&) const;
    };

    void ResetFields(Owner& owner) const
    {
        for (const Field& field : m_fields)
            std::visit([&](const auto& f) { f.set(owner, f.defaultValue); }, field);
    }
    void CopyFields(Owner& to, const Owner& from) const
    {
        for (const Field& field : m_fields)
            std::visit([&](const auto& f) { f.set(to, f.get(from)); }, field);
    }
    bool EqualFields(const Owner& a, const Owner& b) const
    {
        for (const Field& field : m_fields)
            if (!std::visit([&](const auto& f) { return f.get(a) == f.get(b); }, field)) return false;
        return true;
    }
    void SerializeEachField(CArchive& ar, Owner& owner, int storedSchema) const
    {
        if (ar.IsStoring()) {
            for (const Field& field : m_fields)
                std::visit(
                    [&](const auto& f) {
                        if (!f.stored) return;
                        auto value = f.get(owner);
                        ParamSchemaDetail::SerializeValue(ar, value, f.flagAsDWord);
                    },
                    field);
            return;
        }
        if (storedSchema < m_oldest) throw CArchiveException(CArchiveException::badSchema);
        std::vector<Value> read;
        read.reserve(m_fields.size());
        for (const Field& field : m_fields)
            std::visit(
                [&](const auto& f) {
                    using V = std::remove_cvref_t<decltype(f.defaultValue)>;
                    if (!f.InArchiveOf(storedSchema)) {
                        read.emplace_back(std::in_place_type<V>, f.defaultValue);
                        return;
                    }
                    V value = f.defaultValue;
                    ParamSchemaDetail::SerializeValue(ar, value, f.flagAsDWord);
                    if (!f.Checked(value)) throw CArchiveException(CArchiveException::genericException);
                    read.emplace_back(std::in_place_type<V>, value);
                },
                field);
        for (size_t i = 0; i < m_fields.size(); ++i) AssignOne(owner, i, read[i]);
        // An older schema may have held a value in other units: ranges apply after migration.
        if (m_migrate && storedSchema < m_schema) m_migrate(owner, storedSchema);
        ClampFields(owner);
    }
    void GetEachProperty(IClassProperty& list, const Owner& owner) const
    {
        for (const Field& field : m_fields)
            std::visit(
                [&](const auto& f) {
                    if (!f.name) return;
                    const auto value = f.get(owner);
                    if (list.WritesDefaults() || !(value == f.defaultValue))
                        list.SetValue(f.name, ParamSchemaDetail::ToVariant(value));
                },
                field);
    }
    bool SetEachProperty(const IClassProperty& list, Owner& owner) const
    {
        CVariant ignored;
        for (const char* name : m_retired)
            if (list.GetValue(name, ignored)) return false;
        std::vector<std::optional<Value>> read;
        read.reserve(m_fields.size());
        for (const Field& field : m_fields) {
            const bool readable = std::visit(
                [&](const auto& f) {
                    using V = std::remove_cvref_t<decltype(f.defaultValue)>;
                    CVariant stored;
                    if (!f.name || !list.GetValue(f.name, stored)) {
                        if (f.name && list.ResetsMissing()) read.emplace_back(std::in_place, std::in_place_type<V>, f.defaultValue);
                        else read.emplace_back();
                        return true;
                    }
                    const std::optional<V> value = ParamSchemaDetail::FromVariant<V>(stored);
                    const std::optional<V> checked = value ? f.Checked(*value) : std::nullopt;
                    if (checked) read.emplace_back(std::in_place, std::in_place_type<V>, *checked);
                    return checked.has_value();
                },
                field);
            if (!readable) return false;
        }
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (read[i]) AssignOne(owner, i, *read[i]);
        return true;
    }
    std::string FirstOutOfRange(const Owner& owner) const
    {
        for (const Field& field : m_fields) {
            std::optional<std::string> refusal =
                std::visit([&](const auto& f) { return f.Refusal(f.get(owner)); }, field);
            if (refusal) return *refusal;
        }
        return {};
    }
    void ClampFields(Owner& owner) const
    {
        for (const Field& field : m_fields)
            std::visit(
                [&](const auto& f) {
                    if constexpr (std::remove_cvref_t<decltype(f)>::kIsNumber)
                        f.set(owner, f.Checked(f.get(owner)).value_or(f.defaultValue));
                },
                field);
    }

    void AssignOne(Owner& owner, size_t index, const Value& value) const
    {
        std::visit(
            [&](const auto& f) {
                using V = std::remove_cvref_t<decltype(f.defaultValue)>;
                f.set(owner, std::get<V>(value));
            },
            m_fields[index]);
    }

    int m_schema;
    std::vector<Field> m_fields;
    Migration m_migrate;
    int m_oldest = std::numeric_limits<int>::min(); // every stored schema is read unless refused
    std::vector<const char*> m_retired;
    const Work* m_work;
};
