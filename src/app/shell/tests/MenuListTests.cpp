/*
 * Checks the menu entries that are generated at run time: recent files, open windows, plug-in
 * categories and named entries. The plain tests hand made-up data to the Build functions and look
 * at captions, ids and limits. The frame tests load the real bars, find a placeholder control by
 * its id and call OnCalcDynamicSize on it, which is the layout step that puts the generated
 * controls directly behind the placeholder, where Following reads them back. Repeating that step
 * must replace the earlier controls, so several tests call it twice.
 */
#include "FrameFixture.h"

#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/core/RecentFileList.h"
#include "src/app/shell/MenuListItems.h"
#include "src/app/shell/XTPMenuLists.h"
#include "src/settings/tests/ScopedPreference.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Keeps the order of the items, so one comparison checks both the ids and their sequence.
std::vector<int> Ids(const std::vector<MenuListItem>& items)
{
    std::vector<int> ids;
    for (const MenuListItem& item : items) ids.push_back(item.id);
    return ids;
}

// The controls that follow a placeholder in its bar.
std::vector<CXTPControl*> Following(CXTPControl* placeholder)
{
    std::vector<CXTPControl*> controls;
    CXTPControls* all = placeholder->GetParent()->GetControls();
    // Runs to the end of the bar, so fixed controls that come after the generated ones are
    // included; callers must tell the two apart.
    for (int i = placeholder->GetIndex() + 1; i < all->GetCount(); ++i) controls.push_back(all->GetAt(i));
    return controls;
}

} // namespace

TEST(RecentFileItems, RepeatsAreLeftOutAndTheCountFollowsTheSetting)
{
    CRecentFileList history(40, 60);
    // Added from 30 down to 0, so photo0 is the most recent of these and the list starts with the
    // low numbers.
    for (int i = 30; i >= 0; --i) history.Add("/pictures/photo" + std::to_string(i) + ".png");
    history.Add("/pictures/PHOTO1.png"); // the same file as photo1.png, written otherwise

    std::vector<MenuListItem> items = BuildRecentFileItems(history, 30, "/pictures/");
    ASSERT_EQ(items.size(), 16u); // 30 counts as 16
    EXPECT_EQ(items[0].id, 57616);
    // The folder passed to the builder is dropped from the caption, and the place in the list
    // becomes the mnemonic.
    EXPECT_EQ(items[0].caption, "&1 PHOTO1.png");
    EXPECT_EQ(items[1].caption, "&2 photo0.png");
    EXPECT_EQ(items[2].caption, "&3 photo2.png"); // photo1.png was left out
    // With PHOTO1 first and photo1 left out, the item at index n is photo n from index 2 on. The
    // tenth item has its mnemonic on the 0, as 1 is taken by the first.
    EXPECT_EQ(items[9].caption, "1&0 photo9.png");
    EXPECT_EQ(items[15].id, 57631);

    EXPECT_EQ(BuildRecentFileItems(history, 4, "/").size(), 4u);
    // A negative setting also gives 16 items, while 4 above is taken as it is.
    EXPECT_EQ(BuildRecentFileItems(history, -1, "/").size(), 16u);
    EXPECT_TRUE(BuildRecentFileItems(CRecentFileList(4, 30), 4, "/").empty());
}

TEST(WindowListItems, TheActiveWindowIsAlwaysListed)
{
    std::vector<WindowListEntry> entries;
    // Only the last window is active, so it lies beyond the nine that fit.
    for (int i = 0; i < 10; ++i) entries.push_back({"Picture " + std::to_string(i), i == 9, nullptr});
    WindowListItems list = BuildWindowListItems(entries, 9);
    ASSERT_EQ(list.items.size(), 9u);
    EXPECT_TRUE(list.more);
    EXPECT_EQ(list.items[7].caption, "&8 Picture 7");
    // The active window takes the ninth place, and Picture 8, which would have stood there, is
    // left out.
    EXPECT_EQ(list.items[8].caption, "&9 Picture 9");
    EXPECT_TRUE(list.items[8].checked);
    EXPECT_EQ(list.items[8].id, 12718);

    // Two views in one frame: two items with the same caption, both marked.
    std::vector<WindowListEntry> twoViews{{"Picture", true, nullptr}, {"Picture", true, nullptr}};
    WindowListItems both = BuildWindowListItems(twoViews, 9);
    ASSERT_EQ(both.items.size(), 2u);
    // The first three characters are the ampersand, the digit and a space; behind them the
    // captions must be equal.
    EXPECT_EQ(both.items[0].caption.substr(3), both.items[1].caption.substr(3));
    EXPECT_FALSE(both.more);
}

TEST(PluginMenu, CategoriesInOrderWithoutNoneAndIdsByIndex)
{
    PluginCatalogue catalogue;
    // Holds a repeated name, the excluded "None" and a lower-case name, to test folding, leaving
    // out and sorting together.
    catalogue.categories = {"Stylize", "None", "artistic", "Blur", "Stylize"};
    catalogue.plugins = {{"Stylize", "Emboss+"}, {"None", "Hidden"}, {"Blur", "Soften"}, {"artistic", "Oil"},
                         {"Unknown", "Lost"}};
    std::optional<PluginMenu> menu = BuildPluginMenu(&catalogue, "None");
    ASSERT_TRUE(menu.has_value());
    // Five names shrink to three. The plug-in of category "Unknown" adds no category, since that
    // name is not in the list.
    ASSERT_EQ(menu->categories.size(), 3u);
    EXPECT_EQ(menu->categories[0].name, "Blur"); // upper case before lower case
    EXPECT_EQ(menu->categories[1].name, "Stylize");
    EXPECT_EQ(menu->categories[2].name, "artistic");
    // An id is 40001 plus the plug-in's index in the whole catalogue, not in its category: Soften
    // has index 2, so 40003.
    EXPECT_EQ(Ids(menu->categories[0].items), std::vector<int>{40003}); // the "None" plug-in still counts
    EXPECT_EQ(Ids(menu->categories[1].items), std::vector<int>{40001});
    EXPECT_EQ(menu->categories[2].items[0].caption, "Oil");

    // Three cases give no menu at all: a single category, even with a plug-in in it; two
    // categories without plug-ins; and no catalogue.
    PluginCatalogue oneCategory{{"Blur"}, {{"Blur", "Soften"}}};
    EXPECT_FALSE(BuildPluginMenu(&oneCategory, "None").has_value());
    PluginCatalogue noPlugins{{"Blur", "Sharpen"}, {}};
    EXPECT_FALSE(BuildPluginMenu(&noPlugins, "None").has_value());
    EXPECT_FALSE(BuildPluginMenu(nullptr, "None").has_value());
}

TEST(PluginMenu, PluginIdsStopBelowTheWebSites)
{
    PluginCatalogue catalogue{{"A", "B"}, {}};
    // Plug-ins with an even index go to B, those with an odd one to A.
    for (int i = 0; i < 1500; ++i) catalogue.plugins.push_back({i % 2 ? "A" : "B", "Plug-in " + std::to_string(i)});
    std::optional<PluginMenu> menu = BuildPluginMenu(&catalogue, "None");
    ASSERT_TRUE(menu.has_value());
    std::size_t count = menu->categories[0].items.size() + menu->categories[1].items.size();
    // The ids run from 40001 to 40999, so indexes 0 to 998 get an item and the remaining 501
    // plug-ins are dropped. Index 998 is even, which is why the last id is found in B.
    EXPECT_EQ(count, 999u);
    EXPECT_EQ(menu->categories[1].items.back().id, 40999); // plug-in 998, the last with an id
}

TEST_F(FrameTest, AnEmptyHistoryHidesTheRecentList)
{
    Load();
    // The first generated item would carry this same id, so the placeholder is looked up while the
    // history is still empty.
    auto* placeholder = frame->GetCommandBars()->FindControl(0, kFirstRecentFileId, false, true);
    ASSERT_NE(dynamic_cast<XTPControlRecentFileList*>(placeholder), nullptr);
    placeholder->OnCalcDynamicSize();
    EXPECT_FALSE(placeholder->IsVisible());
    EXPECT_FALSE(placeholder->GetEnabled());
    EXPECT_NE(Following(placeholder).front()->GetID(), kFirstRecentFileId); // no items

    app.m_pRecentFileList = std::make_unique<CRecentFileList>(16, 30);
    for (int i = 0; i < 20; ++i) app.m_pRecentFileList->Add("/pictures/photo" + std::to_string(i) + ".png");
    ScopedPreference mruFiles(&CPreferences::GetMRUFiles, &CPreferences::SetMRUFiles, 30);
    placeholder->OnCalcDynamicSize();
    placeholder->OnCalcDynamicSize(); // a second layout replaces the items
    std::vector<CXTPControl*> items = Following(placeholder);
    // Generated controls are the temporary ones. The count stops at the first permanent control,
    // or at the end of the bar.
    int generated = 0;
    while (generated < int(items.size()) && items[std::size_t(generated)]->IsTemporary()) ++generated;
    EXPECT_EQ(generated, 16);
    // Here the caption keeps the whole path, and photo19 leads because it was added last.
    EXPECT_EQ(items[0]->GetCaption(), "&1 /pictures/photo19.png");
    EXPECT_TRUE(items[0]->GetBeginGroup());
    EXPECT_TRUE(items[0]->GetFlags() & xtpFlagManualUpdate);

    // While customising, the placeholder itself shows and its items go, although the history is
    // still filled.
    frame->GetCommandBars()->SetCustomizeMode(true);
    placeholder->OnCalcDynamicSize();
    EXPECT_TRUE(placeholder->IsVisible());
    EXPECT_FALSE(Following(placeholder).front()->IsTemporary());
    frame->GetCommandBars()->SetCustomizeMode(false);
}

TEST_F(FrameTest, TheWindowListKeepsNineEntriesWithTheActiveOneAndMoreWindows)
{
    Load();
    frame->show();
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 10; ++i) {
        windows.push_back(frame->GetMDIClient()->addSubWindow(new QWidget));
        windows.back()->setWindowTitle(QString("Picture %1").arg(i));
        windows.back()->show();
    }
    // Activates the last window, so that the list has to make room for one beyond its first nine.
    frame->GetMDIClient()->setActiveSubWindow(windows.back());

    auto* placeholder = frame->GetCommandBars()->FindControl(0, 12709, false, true);
    ASSERT_NE(dynamic_cast<XTPControlWindowList*>(placeholder), nullptr);
    placeholder->OnCalcDynamicSize();
    std::vector<CXTPControl*> items = Following(placeholder);
    // Nine windows and the "More Windows" entry; nothing else follows the placeholder in its bar.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[8]->GetCaption(), "&9 Picture 9");
    EXPECT_EQ(items[8]->GetChecked(), 1);
    EXPECT_EQ(items[9]->GetID(), kMoreWindowsId);
    EXPECT_EQ(items[9]->GetCaption(), "&More Windows...");
    EXPECT_FALSE(placeholder->IsVisible());

    // Closing windows shortens the list at the next layout.
    for (int i = 0; i < 8; ++i) delete windows[std::size_t(i)];
    placeholder->OnCalcDynamicSize();
    // Pictures 8 and 9 are left. They fit, so the "More Windows" entry is gone too.
    EXPECT_EQ(Following(placeholder).size(), 2u);
}

TEST_F(FrameTest, ThePluginListBuildsItsSubmenuInItsPopup)
{
    // Static, so that the lambda below can return its address without capturing anything.
    static PluginCatalogue catalogue{{"Blur", "Stylize"}, {{"Stylize", "Emboss+"}, {"Blur", "Soften"}}};
    XTPControlPluginMenuList::SetCatalogueSource([] { return &catalogue; });
    Load();
    auto* placeholder = frame->GetCommandBars()->FindControl(0, kPluginMenuId, false, true);
    ASSERT_NE(dynamic_cast<XTPControlPluginMenuList*>(placeholder), nullptr);
    placeholder->OnCalcDynamicSize();
    placeholder->OnCalcDynamicSize();
    // The source belongs to the class, not to one control, and would otherwise stay set. Clearing
    // it here also prepares the layout without a catalogue further down.
    XTPControlPluginMenuList::SetCatalogueSource(nullptr);

    std::vector<CXTPControl*> after = Following(placeholder);
    ASSERT_FALSE(after.empty());
    auto* submenu = dynamic_cast<CXTPControlPopup*>(after.front());
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->GetID(), kPluginMenuId);
    EXPECT_EQ(submenu->GetCaption(), "Plugin Filters");
    // If nothing follows the submenu, 0 stands in for the missing id; a second copy would be found
    // right here.
    EXPECT_NE(after.size() > 1 ? after[1]->GetID() : 0, kPluginMenuId); // rebuilt, not added twice
    CXTPControls* categories = submenu->GetCommandBar()->GetControls();
    ASSERT_EQ(categories->GetCount(), 2);
    EXPECT_EQ(categories->GetAt(0)->GetCaption(), "Blur");
    auto* blur = static_cast<CXTPControlPopup*>(categories->GetAt(0));
    // Soften is in the first category but has index 1 in the catalogue, hence 40002.
    EXPECT_EQ(blur->GetCommandBar()->GetControls()->GetAt(0)->GetID(), 40002);

    // Without a catalogue the placeholder shows, and the old submenu goes.
    placeholder->OnCalcDynamicSize();
    EXPECT_TRUE(placeholder->IsVisible());
    // Either nothing follows the placeholder now, or what follows is some other control.
    EXPECT_TRUE(Following(placeholder).empty() || Following(placeholder).front()->GetID() != kPluginMenuId);
}

TEST(NamedEntryLists, TakeOnlyPopupBarsWhenCustomising)
{
    XTPControlBrowseMenuList browse;
    CXTPPopupBar popup;
    CXTPToolBar toolBar;
    // Starts at a value other than 0, so that the refusal below can be seen to reset it.
    DWORD effect = 1;
    EXPECT_TRUE(browse.IsCustomizeDragOverAvail(&popup, {}, effect));
    EXPECT_EQ(effect, 1u);
    EXPECT_FALSE(browse.IsCustomizeDragOverAvail(&toolBar, {}, effect));
    EXPECT_EQ(effect, 0u);
    // The 150 equal names are not folded into one; the list is simply cut at its limit.
    EXPECT_EQ(BuildNamedEntryItems(std::vector<std::string>(150, "Site"), kFirstWebSiteId).size(),
              std::size_t(kMaxNamedEntries));
}
