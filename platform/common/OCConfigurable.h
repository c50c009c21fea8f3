#pragma once
// OCConfigurable: an object whose settings live in a registry section. The object names its
// section (GetDefaultKey) and writes and reads its values in the section it is given; the
// default-configuration operations use its own section.
#include <string>
#include <string_view>

class OCConfigurable {
public:
    virtual ~OCConfigurable() = default;
    virtual std::string GetDefaultKey() const = 0;
    virtual void SaveConfiguration(std::string_view section) = 0;
    virtual void LoadConfiguration(std::string_view section) = 0;
    virtual void SaveDefaultConfiguration() { SaveConfiguration(GetDefaultKey()); }
    virtual void LoadDefaultConfiguration() { LoadConfiguration(GetDefaultKey()); }
    // Whether the object's settings are usable; objects with checks of their own override it.
    virtual bool IsValid() const { return true; }
};
