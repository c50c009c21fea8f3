#pragma once
// CCommandCategories: the command categories of the Customize page, built from the main
// menu: one per top-level menu (named by its text without '&' and without a shortcut after a
// tab, unless the tab comes first; menus of the same name share one), then a category of all
// commands listed so far, one of the whole menus and one of new menus. Each command is
// listed by its id and caption; commands dragged from the page carry the id. The new-menu
// entry has no id: dragged onto a bar it adds an empty menu.
#include "platform/ui/core/MenuResource.h"

#include <string>
#include <vector>

class CCommandCategories {
public:
    struct Command {
        UINT id;
        std::string caption;
        bool newMenu = false;
        bool operator==(const Command&) const = default;
    };
    struct Category {
        std::string name;
        std::vector<Command> commands;
    };

    // A menu item's text as a category name.
    static std::string CategoryName(const std::string& menuText);
    // A command item's caption: its text, or for an item without one the name the menu shows,
    // from the command's string.
    static std::string CommandCaption(const MenuItemDef& item);

    // The category of that name (exact), or null.
    const Category* Find(const std::string& name) const;
    // The category of that name, else a new empty one inserted at an index (-1: at the end).
    Category& GetOrAdd(const std::string& name, int index = -1);
    // One category per top-level popup of the menu, its commands (and with subItems, those of
    // its own popups) listed; false when the menu is not installed.
    bool AddMenuCategories(UINT menuId, bool subItems);
    // A category holding every command of the categories that exist now.
    void InsertAllCommands(const std::string& name, int index = -1);
    // A category holding one entry per top-level menu of the menu; false when it is not installed.
    bool InsertMenus(UINT menuId, const std::string& name, int index = -1);
    // Adds the new-menu entry, with its caption, to the category of that name (made if needed).
    void AddNewMenu(const std::string& category, const std::string& caption);

    const std::vector<Category>& GetCategories() const { return m_categories; }

private:
    void AddMenuItems(Category& category, const std::vector<MenuItemDef>& items, bool subItems);
    Category& Insert(Category category, int index);

    std::vector<Category> m_categories;
};
