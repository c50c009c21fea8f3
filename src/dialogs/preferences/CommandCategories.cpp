/*
 * Turns menu resources into an ordered list of named categories with their commands. Lookup,
 * creation and insertion all work on the one vector m_categories, so a Category reference or
 * pointer handed out stays good only until the next category is inserted. The order of calls
 * shapes the result: InsertAllCommands copies what is listed at that moment, so entries added by a
 * later InsertMenus or AddNewMenu are not in it.
 */
#include "src/dialogs/preferences/CommandCategories.h"

#include "platform/common/ResString.h"

#include <algorithm>

namespace {

// Longest menu text taken as a name.
constexpr std::size_t kMaxCategoryText = 1024;

} // namespace

// The '&' marks go before the tab is looked for, so the tab's position is that in the finished
// name: "&File\tAlt+F" becomes "File\tAlt+F", the tab is at 4 and "File" remains. A tab at 0 is
// kept, as cutting there would leave an empty name.
std::string CCommandCategories::CategoryName(const std::string& menuText)
{
    std::string name = menuText.substr(0, kMaxCategoryText);
    std::erase(name, '&');
    const std::size_t tab = name.find('\t');
    if (tab != std::string::npos && tab != 0) name.resize(tab);
    return name;
}

const CCommandCategories::Category* CCommandCategories::Find(const std::string& name) const
{
    auto it = std::find_if(m_categories.begin(), m_categories.end(), [&](const Category& c) { return c.name == name; });
    return it == m_categories.end() ? nullptr : &*it;
}

CCommandCategories::Category& CCommandCategories::Insert(Category category, int index)
{
    // An index equal to the size is valid and appends; -1 or, with three categories, 5 is turned
    // into 3.
    if (index < 0 || index > int(m_categories.size())) index = int(m_categories.size());
    return *m_categories.insert(m_categories.begin() + index, std::move(category));
}

CCommandCategories::Category& CCommandCategories::GetOrAdd(const std::string& name, int index)
{
    // An existing category keeps its place: the index counts only for a new one.
    if (const Category* found = Find(name)) return const_cast<Category&>(*found);
    return Insert({name, {}}, index);
}

std::string CCommandCategories::CommandCaption(const MenuItemDef& item)
{
    if (!item.text.empty()) return item.text;
    // The menu shows the command's short name, after the line break of its text, else the text.
    const std::string text = OCResString(item.id).str();
    const std::size_t lineBreak = text.find('\n');
    return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

// Recursion flattens nested popups into the same category in menu order. It appends to the
// category's commands and never to m_categories, so the reference from GetOrAdd holds throughout.
void CCommandCategories::AddMenuItems(Category& category, const std::vector<MenuItemDef>& items, bool subItems)
{
    for (const MenuItemDef& item : items) {
        if (item.kind == MenuItemDef::Kind::Command && item.id != 0) category.commands.push_back({item.id, CommandCaption(item)});
        if (item.kind == MenuItemDef::Kind::Popup && subItems) AddMenuItems(category, item.items, subItems);
    }
}

bool CCommandCategories::AddMenuCategories(UINT menuId, bool subItems)
{
    const std::vector<MenuItemDef>* menu = LoadMenuResource(menuId);
    if (!menu) return false;
    for (const MenuItemDef& top : *menu)
        if (top.kind == MenuItemDef::Kind::Popup) AddMenuItems(GetOrAdd(CategoryName(top.text)), top.items, subItems);
    return true;
}

void CCommandCategories::InsertAllCommands(const std::string& name, int index)
{
    // Collected in a local category first, because inserting into m_categories during the loop
    // would invalidate its iterators. A command listed in two categories appears twice.
    Category all{name, {}};
    for (const Category& category : m_categories)
        all.commands.insert(all.commands.end(), category.commands.begin(), category.commands.end());
    Insert(std::move(all), index);
}

bool CCommandCategories::InsertMenus(UINT menuId, const std::string& name, int index)
{
    const std::vector<MenuItemDef>* menu = LoadMenuResource(menuId);
    if (!menu) return false;
    Category menus{name, {}};
    for (const MenuItemDef& top : *menu)
        if (top.kind == MenuItemDef::Kind::Popup) menus.commands.push_back({0, top.text});
    Insert(std::move(menus), index);
    return true;
}

void CCommandCategories::AddNewMenu(const std::string& category, const std::string& caption)
{
    GetOrAdd(category).commands.push_back({0, caption, true});
}
