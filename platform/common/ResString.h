#pragma once
// OCResString: the string-table text of an id. The program installs its table (and, when a
// translation file is present, the translated table) at start-up; an id without an entry
// reads as the empty text. A library whose ids may repeat the program's keeps its texts in
// a resource module of its own; a null module stands for the program's.
#include "platform/win/WinTypes.h"

#include <map>
#include <string>
#include <string_view>

class OCResourceModule;

class OCStringTable {
public:
    // The program's table.
    static OCStringTable& Instance();
    // The table of a module; the program's for null.
    static const OCStringTable& Of(const OCResourceModule* module);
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

// The resources of a library that keeps its own. A library has one for as long as the
// process runs and passes its address wherever a module is asked for.
class OCResourceModule {
public:
    OCResourceModule() = default;
    OCResourceModule(const OCResourceModule&) = delete;
    OCResourceModule& operator=(const OCResourceModule&) = delete;

    OCStringTable& GetStringTable() { return m_strings; }
    const OCStringTable& GetStringTable() const { return m_strings; }

private:
    OCStringTable m_strings;
};

class OCResString {
public:
    explicit OCResString(UINT id, const OCResourceModule* module = nullptr)
        : m_text(OCStringTable::Of(module).Get(id))
    {
    }
    const std::string& str() const { return m_text; }
    operator const std::string&() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }

private:
    std::string m_text;
};
