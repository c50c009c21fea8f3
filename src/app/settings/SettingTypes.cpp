/*
 * Reads and writes typed settings through the registry, each described by a setting object that
 * carries its section, name and default. A null registry is allowed everywhere: reads then give
 * the default and writes return false. Only integers have a correcting rule, and it is applied on
 * reading alone.
 */
#include "src/app/settings/SettingTypes.h"

#include "platform/common/OCRegistry.h"

#include <algorithm>

// With a range of 1 to 10, a stored 0 becomes 1 under Clamp but 10 under OutsideRangeGivesHigh.
// Clamp needs low <= high, as std::clamp is undefined otherwise.
int ApplyRule(const IntSetting& setting, int stored)
{
    switch (setting.rule) {
    case ValueRule::None: return stored;
    case ValueRule::Clamp: return std::clamp(stored, setting.low, setting.high);
    case ValueRule::OutsideRangeGivesHigh: return stored < setting.low || stored > setting.high ? setting.high : stored;
    case ValueRule::ZeroGivesDefault: return stored == 0 ? setting.defaultValue : stored;
    case ValueRule::NotPositiveGivesDefault: return stored <= 0 ? setting.defaultValue : stored;
    }
    return stored;
}

int ReadSetting(const OCRegistry* registry, const IntSetting& setting)
{
    if (!registry) return setting.defaultValue;
    // A default that GetInt hands back passes through the rule too, so defaults should satisfy
    // their own rule to read the same with and without a registry.
    return ApplyRule(setting, registry->GetInt(setting.section.Text(), setting.name.Text(), setting.defaultValue));
}

bool ReadSetting(const OCRegistry* registry, const BoolSetting& setting)
{
    return registry ? registry->GetBool(setting.section.Text(), setting.name.Text(), setting.defaultValue)
                    : setting.defaultValue;
}

double ReadSetting(const OCRegistry* registry, const DoubleSetting& setting)
{
    return registry ? registry->GetDouble(setting.section.Text(), setting.name.Text(), setting.defaultValue)
                    : setting.defaultValue;
}

std::string ReadSetting(const OCRegistry* registry, const StringSetting& setting)
{
    // The default must not be null, since a std::string is built from it.
    return registry ? registry->GetString(setting.section.Text(), setting.name.Text(), setting.defaultValue)
                    : std::string(setting.defaultValue);
}

bool WriteSetting(OCRegistry* registry, const IntSetting& setting, int value)
{
    // The value is stored uncorrected, and a negative one as its unsigned 32-bit pattern: -1
    // becomes 4294967295.
    return registry && registry->Set(setting.section.Text(), setting.name.Text(), DWORD(value));
}

bool WriteSetting(OCRegistry* registry, const BoolSetting& setting, bool value)
{
    return registry && registry->SetBool(setting.section.Text(), setting.name.Text(), value);
}

bool WriteSetting(OCRegistry* registry, const DoubleSetting& setting, double value)
{
    return registry && registry->SetDouble(setting.section.Text(), setting.name.Text(), value);
}

bool WriteSetting(OCRegistry* registry, const StringSetting& setting, const std::string& value)
{
    return registry && registry->Set(setting.section.Text(), setting.name.Text(), std::string_view(value));
}
