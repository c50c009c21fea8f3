/*
 * Stores menus by id in a single map created on first use, so installing works even during static
 * initialisation.
 */
#include "platform/ui/core/MenuResource.h"

#include <map>

namespace {

std::map<UINT, std::vector<MenuItemDef>>& Menus()
{
    static std::map<UINT, std::vector<MenuItemDef>> menus;
    return menus;
}

} // namespace

void InstallMenuResource(UINT id, std::vector<MenuItemDef> items) { Menus()[id] = std::move(items); }

const std::vector<MenuItemDef>* LoadMenuResource(UINT id)
{
    auto it = Menus().find(id);
    // The pointer leads into the map: installing the same id again replaces the items behind it,
    // while installing other ids leaves it valid.
    return it == Menus().end() ? nullptr : &it->second;
}
