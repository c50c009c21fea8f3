#pragma once
// The name of a registry section or value. Most names are string-table texts, fetched each
// time the name is used (so a translation installed at start-up applies); a few are fixed.
#include "src/settings/SettingsStrings.h"

#include <string>

struct RegistryName {
    UINT id = 0;                   // string-table id; 0 for a fixed name
    const char* fixed = nullptr;   // the fixed name when id is 0

    constexpr explicit RegistryName(UINT stringId) : id(stringId) {}
    constexpr explicit RegistryName(const char* text) : fixed(text) {}
    std::string Text() const
    {
        return id ? OCResString(id, SettingsStrings::Module()).str() : std::string(fixed ? fixed : "");
    }
};
