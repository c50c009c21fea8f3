// The Customize page's categories built from a menu, named as the menu shows them.
#include "src/dialogs/preferences/CommandCategories.h"

#include "platform/common/ResString.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTestMenu = 9901;

void InstallTestMenu()
{
    // The first and third popups both come down to the name File, once the ampersand and the
    // shortcut are gone. View holds two commands without text, to test the names taken from the
    // string table.
    InstallMenuResource(kTestMenu, {MenuItemDef::Popup("&File\tAlt+F", {MenuItemDef::Command(1, "&New"), MenuItemDef::Separator(),
                                                                        MenuItemDef::Popup("Recent", {MenuItemDef::Command(2, "One")})}),
                                    MenuItemDef::Popup("&Edit", {MenuItemDef::Command(3, "&Undo")}),
                                    MenuItemDef::Popup("File", {MenuItemDef::Command(4, "Close")}),
                                    MenuItemDef::Popup("View", {MenuItemDef::Command(9905, {}), MenuItemDef::Command(9906, {})})});
    // Items without text take the names their commands' strings give.
    OCStringTable::Instance().Install({{9905, "Show the whole screen\nFull Screen"}, {9906, "Plain"}});
}

} // namespace

TEST(CommandCategories, AMenuTextLosesItsShortcutUnlessTheTabComesFirst)
{
    // A tab at the very start is not taken as the start of a shortcut: cutting there would leave
    // an empty name.
    for (auto [text, name] : {std::pair{"&File\tAlt+F", "File"}, {"\tLeading", "\tLeading"}, {"Plain", "Plain"}})
        EXPECT_EQ(CCommandCategories::CategoryName(text), name) << text;
}

TEST(CommandCategories, MenusOfOneNameShareACategoryAndAllCommandsHoldsOnlyEarlierOnes)
{
    InstallTestMenu();
    CCommandCategories categories;
    ASSERT_TRUE(categories.AddMenuCategories(kTestMenu, true));
    // Four popups give three categories: the second File joins the first, and the nested Recent
    // popup gives its command to File instead of getting a category of its own.
    ASSERT_EQ(categories.GetCategories().size(), 3u);
    EXPECT_EQ(categories.GetCategories()[0].name, "File");
    // Commands keep the ampersand of their menu text, unlike the category names.
    EXPECT_EQ(categories.GetCategories()[0].commands,
              (std::vector<CCommandCategories::Command>{{1, "&New"}, {2, "One"}, {4, "Close"}}));
    // The string of 9905 has two parts and the one after the line break is the name; 9906 has a
    // single part, which is used whole.
    EXPECT_EQ(categories.GetCategories()[2].commands,
              (std::vector<CCommandCategories::Command>{{9905, "Full Screen"}, {9906, "Plain"}}));

    categories.InsertAllCommands("All Commands");
    categories.GetOrAdd("Later").commands.push_back({9, "Later"});
    ASSERT_TRUE(categories.InsertMenus(kTestMenu, "Built-in Menus"));
    const auto* all = categories.Find("All Commands");
    ASSERT_NE(all, nullptr);
    // Three commands from File, one from Edit and two from View; Later was added afterwards and is
    // not among them.
    EXPECT_EQ(all->commands.size(), 6u);
    // Four matches the top-level popups: merging the two File menus would give three, and counting
    // Recent would give five.
    EXPECT_EQ(categories.Find("Built-in Menus")->commands.size(), 4u);
    EXPECT_FALSE(categories.AddMenuCategories(9902, true)) << "a menu that is not installed";
}
