#pragma once
// OCResString: the string-table text of an id. Each library of the program keeps its texts in
// a resource module of its own and reads them from it; start-up composes the program's table
// from those modules and then installs the translation, when a translation file is present.
// An id without an entry reads as the empty text; a null module stands for the program's table.
#include "platform/win/WinTypes.h"

#include <map>
#include <string>
#include <string_view>

class OCResourceModule;

class OCStringTable {
public:
    // The program's table.
    static OCStringTable& Instance();
    // Adds or replaces entries; later installs override earlier ones (translations).
    void Install(const std::map<UINT, std::string_view>& entries);
    std::string Get(UINT id) const;
    bool Has(UINT id) const { return m_entries.contains(id); }
    const std::map<UINT, std::string>& GetEntries() const { return m_entries; }

    // Raw text resources: byte blocks in the Windows-1252 code page, stored as written.
    void InstallRaw(UINT id, std::string_view bytes) { m_raw[id] = std::string(bytes); }
    const std::string* GetRaw(UINT id) const;

private:
    std::map<UINT, std::string> m_entries;
    std::map<UINT, std::string> m_raw;
};

// The resources of a library. A library has one for as long as the process runs, built on
// first use, and passes its address wherever a module is asked for.
class OCResourceModule {
public:
    // Whose numbering the module's ids follow.
    enum class Ids {
        Own,     // the library's own, which may repeat the program's ids: the module alone answers
        Program, // the program's: a text that the program's table holds under the same id (a
                 // translation) is read in place of the module's
    };

    explicit OCResourceModule(Ids ids = Ids::Own) : m_ids(ids) {}
    OCResourceModule(Ids ids, const std::map<UINT, std::string_view>& texts) : m_ids(ids)
    {
        m_strings.Install(texts);
    }
    OCResourceModule(const OCResourceModule&) = delete;
    OCResourceModule& operator=(const OCResourceModule&) = delete;

    OCStringTable& GetStringTable() { return m_strings; }
    const OCStringTable& GetStringTable() const { return m_strings; }
    std::string GetString(UINT id) const;

private:
    Ids m_ids;
    OCStringTable m_strings;
};

class OCResString {
public:
    explicit OCResString(UINT id, const OCResourceModule* module = nullptr)
        : m_text(module ? module->GetString(id) : OCStringTable::Instance().Get(id))
    {
    }
    const std::string& str() const { return m_text; }
    operator const std::string&() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }

private:
    std::string m_text;
};
