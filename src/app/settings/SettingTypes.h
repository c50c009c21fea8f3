#pragma once
// A registry value with its section, type, default and the rule that corrects a stored value
// when it is read. Reads take the registry (null: the default) and never fail; writes answer
// whether the value reached the registry.
#include "src/app/settings/RegistryName.h"

#include <string>

class OCRegistry;

enum class ValueRule {
    None,
    Clamp,                 // limited to low..high
    OutsideRangeGivesHigh, // outside low..high reads as high
    ZeroGivesDefault,      // a stored 0 reads as the default
    NotPositiveGivesDefault,
};

struct IntSetting {
    RegistryName section;
    RegistryName name;
    int defaultValue;
    ValueRule rule = ValueRule::None;
    int low = 0;
    int high = 0;
};

struct BoolSetting {
    RegistryName section;
    RegistryName name;
    bool defaultValue;
};

struct DoubleSetting {
    RegistryName section;
    RegistryName name;
    double defaultValue;
};

struct StringSetting {
    RegistryName section;
    RegistryName name;
    const char* defaultValue;
};

// The rule applied to a stored value.
int ApplyRule(const IntSetting& setting, int stored);

int ReadSetting(const OCRegistry* registry, const IntSetting& setting);
bool ReadSetting(const OCRegistry* registry, const BoolSetting& setting);
double ReadSetting(const OCRegistry* registry, const DoubleSetting& setting);
std::string ReadSetting(const OCRegistry* registry, const StringSetting& setting);

bool WriteSetting(OCRegistry* registry, const IntSetting& setting, int value);
bool WriteSetting(OCRegistry* registry, const BoolSetting& setting, bool value);
bool WriteSetting(OCRegistry* registry, const DoubleSetting& setting, double value);
bool WriteSetting(OCRegistry* registry, const StringSetting& setting, const std::string& value);
