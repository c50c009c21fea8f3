#pragma once
// A registry value with its section, type, default and the rule that corrects a stored value
// when it is read. Reads take the registry (null: the default) and never fail; writes answer
// whether the value reached the registry.
#include "src/settings/RegistryName.h"

#include <cmath>
#include <string>
#include <string_view>

class OCRegistry;

enum class ValueRule {
    None,
    Clamp,                 // limited to low..high
    OutsideRangeGivesHigh, // outside low..high reads as high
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

// A stored number outside low..high reads as the nearer end; one that is not a number reads
// as the default.
struct DoubleSetting {
    RegistryName section;
    RegistryName name;
    double defaultValue;
    double low = -HUGE_VAL;
    double high = HUGE_VAL;
};

struct StringSetting {
    RegistryName section;
    RegistryName name;
    const char* defaultValue;
};

// A number kept as an integer: the stored value is the number times scale, truncated towards
// zero. Reading divides by scale, truncates to a whole number when asked, then applies the rule
// (None or NotPositiveGivesDefault) to the number; a number above most reads as most.
struct ScaledSetting {
    RegistryName section;
    RegistryName name;
    double defaultValue;
    int scale;
    ValueRule rule = ValueRule::None;
    bool wholeNumbers = false;
    double most = HUGE_VAL;
};

// The rule applied to a stored value.
int ApplyRule(const IntSetting& setting, int stored);
// The number a scaled setting stores for a value; within a millionth (relative) below the next
// whole count it takes that count, so a number read from the registry is written back unchanged
// despite binary fractions. Non-finite values store 0; the result is limited to the int range.
int ScaledToStored(const ScaledSetting& setting, double value);

// Each setting is read from and written to its own section, or to the section given.
int ReadSetting(const OCRegistry* registry, const IntSetting& setting);
bool ReadSetting(const OCRegistry* registry, const BoolSetting& setting);
double ReadSetting(const OCRegistry* registry, const DoubleSetting& setting);
std::string ReadSetting(const OCRegistry* registry, const StringSetting& setting);
double ReadSetting(const OCRegistry* registry, const ScaledSetting& setting);
int ReadSetting(const OCRegistry* registry, std::string_view section, const IntSetting& setting);
bool ReadSetting(const OCRegistry* registry, std::string_view section, const BoolSetting& setting);
double ReadSetting(const OCRegistry* registry, std::string_view section, const DoubleSetting& setting);
std::string ReadSetting(const OCRegistry* registry, std::string_view section, const StringSetting& setting);
double ReadSetting(const OCRegistry* registry, std::string_view section, const ScaledSetting& setting);

bool WriteSetting(OCRegistry* registry, const IntSetting& setting, int value);
bool WriteSetting(OCRegistry* registry, const BoolSetting& setting, bool value);
bool WriteSetting(OCRegistry* registry, const DoubleSetting& setting, double value);
bool WriteSetting(OCRegistry* registry, const StringSetting& setting, const std::string& value);
bool WriteSetting(OCRegistry* registry, const ScaledSetting& setting, double value);
bool WriteSetting(OCRegistry* registry, std::string_view section, const IntSetting& setting, int value);
bool WriteSetting(OCRegistry* registry, std::string_view section, const BoolSetting& setting, bool value);
bool WriteSetting(OCRegistry* registry, std::string_view section, const DoubleSetting& setting, double value);
bool WriteSetting(OCRegistry* registry, std::string_view section, const StringSetting& setting,
                  const std::string& value);
bool WriteSetting(OCRegistry* registry, std::string_view section, const ScaledSetting& setting, double value);
