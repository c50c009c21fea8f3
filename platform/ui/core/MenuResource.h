#pragma once
// Menu resources: menus that the program installs under a resource id at start-up and that
// bars and context menus load by that id. A menu is a tree of items: commands (an id and a
// caption with '&' before the mnemonic and, after a tab, the key text), separators and
// popups holding further items.
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

struct MenuItemDef {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Separator;
    UINT id = 0;
    std::string text;
    std::vector<MenuItemDef> items; // the items of a popup
    // Read by menus whose owner answers the choice itself (TrackChoiceMenu); command menus ask
    // the command targets instead.
    bool enabled = true;

    static MenuItemDef Command(UINT id, std::string text, bool enabled = true)
    {
        return {Kind::Command, id, std::move(text), {}, enabled};
    }
    static MenuItemDef Separator() { return {}; }
    static MenuItemDef Popup(std::string text, std::vector<MenuItemDef> items)
    {
        return {Kind::Popup, 0, std::move(text), std::move(items), true};
    }
};

// Adds or replaces the menu under an id; the menu's items are its top-level items.
void InstallMenuResource(UINT id, std::vector<MenuItemDef> items);
// The top-level items of the menu under an id, or null when none was installed.
const std::vector<MenuItemDef>* LoadMenuResource(UINT id);
