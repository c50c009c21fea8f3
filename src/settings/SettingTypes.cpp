/*
 * Moves typed settings between the registry and program values. A short form takes the section
 * from the setting itself and forwards to the form given a section, which fetches the value's name
 * and calls the registry. Reads put the stored value through the setting's correction, so callers
 * receive the default when there is no registry. Writes apply no correction rule; a scaled value
 * is only converted to its integer count on the way out. No state is kept here, so the calls may
 * come in any order.
 */
#include "src/settings/SettingTypes.h"

#include "platform/common/OCRegistry.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Clamp needs low <= high, as std::clamp is undefined otherwise. With 0..100,
// OutsideRangeGivesHigh turns both -1 and 101 into 100, where Clamp would turn -1 into 0.
int ApplyRule(const IntSetting& setting, int stored)
{
    switch (setting.rule) {
    case ValueRule::None: return stored;
    case ValueRule::Clamp: return std::clamp(stored, setting.low, setting.high);
    case ValueRule::OutsideRangeGivesHigh: return stored < setting.low || stored > setting.high ? setting.high : stored;
    case ValueRule::NotPositiveGivesDefault: return stored <= 0 ? setting.defaultValue : stored;
    }
    return stored;
}

int ScaledToStored(const ScaledSetting& setting, double value)
{
    // With scale 100, 0.29 becomes 28.999999999999996 in binary; it counts as nearly whole and
    // stores 29, where truncation alone would store 28. 0.295 gives about 29.5 and stores 29.
    const double scaled = value * setting.scale;
    if (!std::isfinite(scaled)) return 0;
    const double nearest = std::round(scaled);
    // The floor of 1.0 keeps the tolerance at a millionth near zero, where a purely relative one
    // would vanish.
    const bool nearlyWhole = std::abs(scaled - nearest) <= 1e-6 * std::max(1.0, std::abs(nearest));
    const double stored = nearlyWhole ? nearest : std::trunc(scaled);
    // Limiting comes before the cast because converting a double outside the int range is
    // undefined.
    return int(std::clamp(stored, double(INT_MIN), double(INT_MAX)));
}

int ReadSetting(const OCRegistry* registry, std::string_view section, const IntSetting& setting)
{
    if (!registry) return setting.defaultValue;
    // The default handed to GetInt passes through the rule too if it comes back, while the default
    // for a null registry is returned uncorrected.
    return ApplyRule(setting, registry->GetInt(section, setting.name.Text(), setting.defaultValue));
}

bool ReadSetting(const OCRegistry* registry, std::string_view section, const BoolSetting& setting)
{
    return registry ? registry->GetBool(section, setting.name.Text(), setting.defaultValue) : setting.defaultValue;
}

double ReadSetting(const OCRegistry* registry, std::string_view section, const DoubleSetting& setting)
{
    if (!registry) return setting.defaultValue;
    const double stored = registry->GetDouble(section, setting.name.Text(), setting.defaultValue);
    // NaN is tested first because its comparisons are all false, so std::clamp would hand it back
    // unchanged.
    return std::isnan(stored) ? setting.defaultValue : std::clamp(stored, setting.low, setting.high);
}

std::string ReadSetting(const OCRegistry* registry, std::string_view section, const StringSetting& setting)
{
    return registry ? registry->GetString(section, setting.name.Text(), setting.defaultValue)
                    : std::string(setting.defaultValue);
}

double ReadSetting(const OCRegistry* registry, std::string_view section, const ScaledSetting& setting)
{
    DWORD stored = 0;
    if (!registry || !registry->Get(section, setting.name.Text(), stored)) return setting.defaultValue;
    // The cast to int restores the sign: a stored 4294964796 is -2500, which at scale 1000 gives
    // -2.5. The scale must not be 0.
    double value = double(int(stored)) / setting.scale;
    if (setting.wholeNumbers) value = std::trunc(value);
    // Tested after truncation, so 0.5 read as a whole number becomes 0 and gives the default.
    if (setting.rule == ValueRule::NotPositiveGivesDefault && value <= 0) return setting.defaultValue;
    return std::min(value, setting.most);
}

bool WriteSetting(OCRegistry* registry, std::string_view section, const IntSetting& setting, int value)
{
    // A negative number wraps to its unsigned form, -1 to 4294967295.
    return registry && registry->Set(section, setting.name.Text(), DWORD(value));
}

bool WriteSetting(OCRegistry* registry, std::string_view section, const BoolSetting& setting, bool value)
{
    return registry && registry->SetBool(section, setting.name.Text(), value);
}

bool WriteSetting(OCRegistry* registry, std::string_view section, const DoubleSetting& setting, double value)
{
    return registry && registry->SetDouble(section, setting.name.Text(), value);
}

bool WriteSetting(OCRegistry* registry, std::string_view section, const StringSetting& setting,
                  const std::string& value)
{
    return registry && registry->Set(section, setting.name.Text(), std::string_view(value));
}

bool WriteSetting(OCRegistry* registry, std::string_view section, const ScaledSetting& setting, double value)
{
    return registry && registry->Set(section, setting.name.Text(), DWORD(ScaledToStored(setting, value)));
}

// In the setting's own section.

int ReadSetting(const OCRegistry* registry, const IntSetting& setting)
{
    // The section text is a temporary that lives until the call returns, so the view of it stays
    // valid; a view kept in a variable beforehand would dangle.
    return ReadSetting(registry, setting.section.Text(), setting);
}

bool ReadSetting(const OCRegistry* registry, const BoolSetting& setting)
{
    return ReadSetting(registry, setting.section.Text(), setting);
}

double ReadSetting(const OCRegistry* registry, const DoubleSetting& setting)
{
    return ReadSetting(registry, setting.section.Text(), setting);
}

std::string ReadSetting(const OCRegistry* registry, const StringSetting& setting)
{
    return ReadSetting(registry, setting.section.Text(), setting);
}

double ReadSetting(const OCRegistry* registry, const ScaledSetting& setting)
{
    return ReadSetting(registry, setting.section.Text(), setting);
}

bool WriteSetting(OCRegistry* registry, const IntSetting& setting, int value)
{
    return WriteSetting(registry, setting.section.Text(), setting, value);
}

bool WriteSetting(OCRegistry* registry, const BoolSetting& setting, bool value)
{
    return WriteSetting(registry, setting.section.Text(), setting, value);
}

bool WriteSetting(OCRegistry* registry, const DoubleSetting& setting, double value)
{
    return WriteSetting(registry, setting.section.Text(), setting, value);
}

bool WriteSetting(OCRegistry* registry, const StringSetting& setting, const std::string& value)
{
    return WriteSetting(registry, setting.section.Text(), setting, value);
}

bool WriteSetting(OCRegistry* registry, const ScaledSetting& setting, double value)
{
    return WriteSetting(registry, setting.section.Text(), setting, value);
}
