#include "platform/common/ResString.h"

OCStringTable& OCStringTable::Instance()
{
    static OCStringTable table;
    return table;
}

const OCStringTable& OCStringTable::Of(const OCResourceModule* module)
{
    return module ? module->GetStringTable() : Instance();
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
    return it == m_raw.end() ? nullptr : &it->second;
}
