#pragma once
// OUIMenuMgr: the UI library's register of named default context menus. The main frame
// registers each menu resource under a name once; views, tools and tabs ask for it by name.
#include "platform/ui/core/MenuResource.h"

#include <map>
#include <string>
#include <string_view>

class OUIMenuMgr {
public:
    static OUIMenuMgr& Instance();

    // Registers (or re-registers) the menu resource under a name. The program passes 0 as
    // flags for every menu; no other value has a meaning here.
    void RegisterDefaultMenu(std::string_view name, UINT menuId, UINT flags = 0);
    // The menu resource registered under a name; 0 when the name is unknown.
    UINT GetDefaultMenuId(std::string_view name) const;
    // The items of that menu, null when the name is unknown or its resource is not installed.
    const std::vector<MenuItemDef>* GetDefaultMenu(std::string_view name) const;

private:
    std::map<std::string, UINT, std::less<>> m_menus;
};
