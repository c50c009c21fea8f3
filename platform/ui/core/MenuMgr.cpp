/*
 * Maps menu names to resource ids in one shared instance and loads the items at each request, so a
 * menu installed after its name was registered is still found.
 */
#include "platform/ui/core/MenuMgr.h"

OUIMenuMgr& OUIMenuMgr::Instance()
{
    static OUIMenuMgr manager;
    return manager;
}

void OUIMenuMgr::RegisterDefaultMenu(std::string_view name, UINT menuId, UINT)
{
    m_menus[std::string(name)] = menuId;
}

UINT OUIMenuMgr::GetDefaultMenuId(std::string_view name) const
{
    auto it = m_menus.find(name);
    return it == m_menus.end() ? 0 : it->second;
}

const std::vector<MenuItemDef>* OUIMenuMgr::GetDefaultMenu(std::string_view name) const
{
    UINT id = GetDefaultMenuId(name);
    // Id 0 means an unknown name, so a menu registered under 0 is not loaded.
    return id ? LoadMenuResource(id) : nullptr;
}
