#pragma once
// OCResString: the string-table text of an id. The program installs its table (and, when a
// translation file is present, the translated table) at start-up; an id without an entry
// reads as the empty text.
#include "platform/win/WinTypes.h"

#include <map>
#include <string>
#include <string_view>

class OCStringTable {
public:
    static OCStringTable& Instance();
    // Adds or replaces entries; later installs override earlier ones (translations).
    void Install(const std::map<UINT, std::string_view>& entries);
    std::string Get(UINT id) const;
    bool Has(UINT id) const { return m_entries.contains(id); }

    // Raw text resources: byte blocks in the Windows-1252 code page, stored as written.
    void InstallRaw(UINT id, std::string_view bytes) { m_raw[id] = std::string(bytes); }
    const std::string* GetRaw(UINT id) const;

private:
    std::map<UINT, std::string> m_entries;
    std::map<UINT, std::string> m_raw;
};

class OCResString {
public:
    explicit OCResString(UINT id) : m_text(OCStringTable::Instance().Get(id)) {}
    const std::string& str() const { return m_text; }
    operator const std::string&() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }

private:
    std::string m_text;
};
