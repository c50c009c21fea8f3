// The Studio preferences page: the tabs listed by collapse order, moving them, and what OK
// stores; the page itself shown offscreen.
#include "src/dialogs/preferences/StudioPreferencesModel.h"
#include "src/dialogs/preferences/StudioPreferencesPage.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A tab's index is its place in both titles and orders, so the two must have the same length.
// ReLayout only counts its calls.
struct FakeTabs : IStudioTabSettings {
    std::vector<std::string> titles;
    std::vector<int> orders;
    bool ignoreFixedSize = false;
    int relayouts = 0;

    int GetTabCount() const override { return int(titles.size()); }
    std::string GetTabTitle(int index) const override { return titles[index]; }
    int GetTabOrder(int index) const override { return orders[index]; }
    void SetTabOrder(int index, int order) override { orders[index] = order; }
    bool GetIgnoreFixedSize() const override { return ignoreFixedSize; }
    void SetIgnoreFixedSize(bool ignore) override { ignoreFixedSize = ignore; }
    void ReLayout() override { ++relayouts; }
};

FakeTabs Tabs(std::vector<int> orders)
{
    FakeTabs tabs;
    // Titles are A, B, C and so on by index. The loop needs the size of orders, so the numbers are
    // moved out only after it.
    for (std::size_t i = 0; i < orders.size(); ++i) tabs.titles.push_back(std::string(1, char('A' + i)));
    tabs.orders = std::move(orders);
    return tabs;
}

} // namespace

TEST(StudioPreferences, TabsAreListedByOrderWithTheLaterOfTwoEqualNumbersFirst)
{
    FakeTabs tabs = Tabs({2, 0, 1, 1, 9});
    CStudioPreferencesModel model(tabs);
    // A at 2 (appended), B at 0, C at 1, D at 1 before C, E past the end.
    EXPECT_EQ(model.GetList(), (std::vector<int>{1, 3, 2, 0, 4}));
    EXPECT_EQ(model.GetSelection(), 0);
}

TEST(StudioPreferences, OkWithoutChangeNumbersTheTabsInListOrderWithoutReLayout)
{
    // The listing follows from putting each tab in at its number in the list so far, or at the end
    // when the number is too large: A, then A B, A C B, D A C B and D A C E B. A comes before B
    // although 16 is more than 15.
    FakeTabs tabs = Tabs({16, 15, 1, 0, 3});
    CStudioPreferencesModel model(tabs);
    // Each tab gets its list position: D 0, A 1, C 2, E 3, B 4. The orders checked below are by
    // tab, so they read 1, 4, 2, 0, 3.
    model.OnOK();
    // Listed D, A, C, E, B.
    EXPECT_EQ(tabs.orders, (std::vector<int>{1, 4, 2, 0, 3}));
    EXPECT_EQ(tabs.relayouts, 0);

    model.m_bAutoOptimise = true;
    model.OnOK();
    EXPECT_TRUE(tabs.ignoreFixedSize);
    EXPECT_EQ(tabs.relayouts, 1);
}

TEST(StudioPreferences, ThePageMovesTheSelectedTabAndDisablesMovesAtTheEnds)
{
    FakeTabs tabs = Tabs({0, 1, 2});
    CStudioPreferencesPage page(tabs);
    EXPECT_FALSE(page.GetMoveUp()->isEnabled());
    EXPECT_TRUE(page.GetMoveDown()->isEnabled());
    page.GetMoveDown()->click();
    // The selection goes with the moved tab, so the second click moves A again: A B C, B A C, B C
    // A.
    page.GetMoveDown()->click();
    EXPECT_EQ(page.GetList()->currentRow(), 2);
    EXPECT_EQ(page.GetList()->item(2)->text().toStdString(), "A");
    EXPECT_FALSE(page.GetMoveDown()->isEnabled());
    EXPECT_TRUE(page.GetMoveUp()->isEnabled());

    page.GetList()->setCurrentRow(0);
    page.GetMoveUp()->click(); // disabled: nothing moves
    EXPECT_EQ(page.GetList()->item(0)->text().toStdString(), "B");

    page.OnOK();
    EXPECT_EQ(tabs.orders, (std::vector<int>{2, 0, 1}));
    // Moved tabs are stored without a new layout; only the OK after the check box was set asks for
    // one.
    EXPECT_EQ(tabs.relayouts, 0);
    page.GetAutoOptimise()->setChecked(true);
    page.OnOK();
    EXPECT_EQ(tabs.relayouts, 1);
    EXPECT_EQ(page.GetTitle(), "Studio");
    EXPECT_EQ(page.GetDescription(), "Change All Studio Settings");
}
