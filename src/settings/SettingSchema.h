#pragma once
// CSettingSchema: the registry form of a parameter schema. Each field is a typed setting bound
// to the value it holds; the setting gives the field's default and the section and name it is
// stored under, with the rule that corrects a stored value when it is read. Reading and writing
// go through ReadSetting and WriteSetting, so a value is stored exactly as the setting stores it
// on its own.
//
// Fields are made with SettingField, as ParamField makes them:
//   SettingField<&CPrefs::m_units>(kUnits)                              a data member
//   SettingField<&CPrefs::GetShowGrid, &CPrefs::SetShowGrid>(kShowGrid)   a getter and a setter
//   SettingField<CPrefs>(kPrintTileOverlap, getFunction, setFunction)    two functions
#include "platform/schema/ParamSchema.h"
#include "src/settings/SettingTypes.h"

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace SettingSchemaDetail {

// The value type of each kind of setting.
template <class Setting>
struct ValueOf;
template <>
struct ValueOf<IntSetting> {
    using Type = int;
};
template <>
struct ValueOf<BoolSetting> {
    using Type = bool;
};
template <>
struct ValueOf<DoubleSetting> {
    using Type = double;
};
template <>
struct ValueOf<StringSetting> {
    using Type = std::string;
};
template <>
struct ValueOf<ScaledSetting> {
    using Type = double;
};
template <class Setting>
using Value = typename ValueOf<Setting>::Type;

} // namespace SettingSchemaDetail

template <class Owner>
struct CSettingField {
    using Setting = std::variant<const IntSetting*, const BoolSetting*, const DoubleSetting*, const StringSetting*,
                                 const ScaledSetting*>;
    Setting setting;
    typename CParamSchema<Owner>::Field field;
};

// A setting held in a data member (converted to and from the setting's value type).
template <auto Member, class Setting>
auto SettingField(const Setting& setting)
{
    using V = SettingSchemaDetail::Value<Setting>;
    using Owner = typename ParamFieldDetail::MemberOf<Member>::Owner;
    return CSettingField<Owner>{&setting, ParamField<Member, V>(nullptr, V(setting.defaultValue))};
}

// A setting reached through a const getter and a setter of the class.
template <auto Getter, auto Setter, class Setting>
auto SettingField(const Setting& setting)
{
    using V = SettingSchemaDetail::Value<Setting>;
    using Owner = typename ParamFieldDetail::GetterOf<Getter>::Owner;
    return CSettingField<Owner>{&setting, ParamField<Getter, Setter, V>(nullptr, V(setting.defaultValue))};
}

// A setting reached through two functions; with the class named, captureless lambdas serve.
template <class Owner, class Setting>
CSettingField<Owner> SettingField(const Setting& setting, SettingSchemaDetail::Value<Setting> (*get)(const Owner&),
                                  void (*set)(Owner&, const SettingSchemaDetail::Value<Setting>&))
{
    using V = SettingSchemaDetail::Value<Setting>;
    return {&setting, ParamField<Owner, V>(nullptr, get, set, V(setting.defaultValue))};
}

template <class Owner>
class CSettingSchema {
public:
    CSettingSchema(std::initializer_list<CSettingField<Owner>> fields) : m_params(0, FieldsOf(fields))
    {
        for (const CSettingField<Owner>& field : fields) m_settings.push_back(field.setting);
    }

    // Reset, copy and equality of the values.
    const CParamSchema<Owner>& Params() const { return m_params; }

    // Reads every value from the section; without a registry every value is its default.
    void Read(const OCRegistry* registry, std::string_view section, Owner& owner) const
    {
        for (size_t i = 0; i < m_settings.size(); ++i)
            std::visit(
                [&](const auto* setting) {
                    using V = SettingSchemaDetail::Value<std::remove_cvref_t<decltype(*setting)>>;
                    const CParamField<Owner, V>& field = std::get<CParamField<Owner, V>>(m_params.GetFields()[i]);
                    field.set(owner, ReadSetting(registry, section, *setting));
                },
                m_settings[i]);
    }
    // Writes every value into the section; false when one of them could not be written.
    bool Write(OCRegistry* registry, std::string_view section, const Owner& owner) const
    {
        bool written = true;
        for (size_t i = 0; i < m_settings.size(); ++i)
            std::visit(
                [&](const auto* setting) {
                    using V = SettingSchemaDetail::Value<std::remove_cvref_t<decltype(*setting)>>;
                    const CParamField<Owner, V>& field = std::get<CParamField<Owner, V>>(m_params.GetFields()[i]);
                    written = WriteSetting(registry, section, *setting, field.get(owner)) && written;
                },
                m_settings[i]);
        return written;
    }

private:
    static std::vector<typename CParamSchema<Owner>::Field> FieldsOf(std::initializer_list<CSettingField<Owner>> fields)
    {
        std::vector<typename CParamSchema<Owner>::Field> params;
        for (const CSettingField<Owner>& field : fields) params.push_back(field.field);
        return params;
    }

    std::vector<typename CSettingField<Owner>::Setting> m_settings;
    CParamSchema<Owner> m_params;
};
