/*
 * Checks the lookup from menu names to installed menu resources, and the recent file list with its
 * shortened display names. A menu name leads to an id and the id to a resource, and either step
 * may come up empty. The list puts the newest path at index 0, and the display name depends on the
 * current folder, the length limit and whether the file name has to stay whole.
 */
#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/core/RecentFileList.h"

#include <gtest/gtest.h>

TEST(OUIMenuMgr, NamesLeadToTheirMenuResources)
{
    // Installed under 9001 only; 9002 stays without a resource so that the missing case can be
    // told from an unknown name.
    InstallMenuResource(9001, {MenuItemDef::Popup("Lasso", {MenuItemDef::Command(11779, "Select All")})});
    OUIMenuMgr& menus = OUIMenuMgr::Instance();
    menus.RegisterDefaultMenu("TestLasso", 9001, 0);
    menus.RegisterDefaultMenu("TestMissing", 9002, 0);

    EXPECT_EQ(menus.GetDefaultMenuId("TestLasso"), 9001u);
    ASSERT_NE(menus.GetDefaultMenu("TestLasso"), nullptr);
    EXPECT_EQ(menus.GetDefaultMenu("TestLasso")->front().items.front().id, 11779u);
    EXPECT_EQ(menus.GetDefaultMenu("TestMissing"), nullptr); // registered, but never installed
    EXPECT_EQ(menus.GetDefaultMenuId("Unknown"), 0u);
}

TEST(CRecentFileList, KeepsTheNewestFirstWithoutRepeats)
{
    CRecentFileList list(3, 40);
    // Adding one.png again moves it to the front, ahead of two.png. With room for three, four.png
    // then pushes out two.png, the oldest.
    for (const char* path : {"/a/one.png", "/a/two.png", "/a/one.png", "/a/three.png", "/a/four.png"}) list.Add(path);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0], "/a/four.png");
    EXPECT_EQ(list[1], "/a/three.png");
    EXPECT_EQ(list[2], "/a/one.png");
    list.Remove(1);
    // An index past the end is ignored, so the size drops by one only.
    list.Remove(7);
    EXPECT_EQ(list.GetSize(), 2);
}

TEST(CRecentFileList, DisplayNames)
{
    // The limit is 30 characters. Paths are numbered from the last added: short.png is 0, cat.png
    // 1, the long name 2 and beach.png 3.
    CRecentFileList list(8, 30);
    list.Add("/home/ann/pictures/2024/summer/holiday/beach.png");
    list.Add("/home/ann/pictures/a-very-long-name-that-does-not-fit-at-all.png");
    list.Add("/home/ann/work/cat.png");
    list.Add("/tmp/short.png");

    struct Case {
        int index;
        const char* curDir;
        bool atLeastName;
        const char* expected;
    };
    // For beach.png, "/home/.../holiday/beach.png" has 27 characters, while keeping "summer/" too
    // would make 34. The long name has 45 and is returned whole when atLeastName is true, even
    // though it exceeds the limit; otherwise the path is cut to exactly 30.
    const Case cases[] = {
        {0, "/tmp/", true, "short.png"},                            // in the current folder
        {0, "/home/", true, "/tmp/short.png"},                      // short enough as it is
        {1, "/home/ann/", true, "/home/ann/work/cat.png"},          // not directly in the folder
        {3, "", true, "/home/.../holiday/beach.png"},               // middle folders left out
        {2, "", true, "a-very-long-name-that-does-not-fit-at-all.png"}, // only the name is left
        {2, "", false, "/home/ann/pictures/a-very-long"},           // cut at the display length
    };
    for (const Case& c : cases) {
        std::string name;
        ASSERT_TRUE(list.GetDisplayName(name, c.index, c.curDir, c.atLeastName)) << c.index;
        EXPECT_EQ(name, c.expected) << c.index << " " << c.curDir;
    }
    std::string name;
    // Four entries make 3 the last valid index, so 4 and -1 are refused.
    EXPECT_FALSE(list.GetDisplayName(name, 4, "", true));
    EXPECT_FALSE(list.GetDisplayName(name, -1, "", true));
}
