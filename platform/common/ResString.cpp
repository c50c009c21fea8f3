/*
 * Keeps texts by id and lets modules that share the program's numbering consult the program's
 * table before their own.
 */
#include "platform/common/ResString.h"

OCStringTable& OCStringTable::Instance()
{
    static OCStringTable table;
    return table;
}

void OCStringTable::Install(const std::map<UINT, std::string_view>& entries)
{
    for (const auto& [id, text] : entries) m_entries[id] = std::string(text);
}

std::string OCStringTable::Get(UINT id) const
{
    auto it = m_entries.find(id);
    return it == m_entries.end() ? std::string() : it->second;
}

const std::string* OCStringTable::GetRaw(UINT id) const
{
    auto it = m_raw.find(id);
    // Points into the map, so a later InstallRaw of this id changes the text behind it.
    return it == m_raw.end() ? nullptr : &it->second;
}

std::string OCResourceModule::GetString(UINT id) const
{
    if (m_ids == Ids::Program) {
        const OCStringTable& program = OCStringTable::Instance();
        // Has decides, not the text, so an entry that is empty still wins.
        if (program.Has(id)) return program.Get(id);
    }
    return m_strings.Get(id);
}
