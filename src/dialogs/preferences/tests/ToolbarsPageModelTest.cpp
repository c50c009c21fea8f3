// The Toolbars page's rules over a set of bars.
#include "src/dialogs/preferences/ToolbarsPageModel.h"

#include <gtest/gtest.h>

namespace {

// The tests fill this with braces in field order, so a field put in the middle would change the
// meaning of their setups. Flags left out are true: {"Standard"} is a visible, customisable,
// closeable, built-in bar.
struct FakeBar {
    std::string title;
    bool visible = true, customizable = true, closeable = true, builtIn = true;
    int resets = 0;
};

// Bars are known by their position, so Remove shifts every later bar down by one and a number kept
// from before may then mean another bar.
struct FakeBars : IToolbarSet {
    std::vector<FakeBar> bars;
    int GetCount() const override { return int(bars.size()); }
    std::string GetTitle(int bar) const override { return bars[bar].title; }
    void SetTitle(int bar, const std::string& title) override { bars[bar].title = title; }
    bool IsVisible(int bar) const override { return bars[bar].visible; }
    void SetVisible(int bar, bool visible) override { bars[bar].visible = visible; }
    bool IsCustomizable(int bar) const override { return bars[bar].customizable; }
    bool IsCloseable(int bar) const override { return bars[bar].closeable; }
    bool IsBuiltIn(int bar) const override { return bars[bar].builtIn; }
    void Reset(int bar) override { ++bars[bar].resets; }
    void Remove(int bar) override { bars.erase(bars.begin() + bar); }
    int Add(const std::string& title) override
    {
        // The final false makes this a user's bar, the kind that can be renamed and deleted. It
        // goes to the end, so earlier numbers stay valid.
        bars.push_back({title, true, true, true, false});
        return GetCount() - 1;
    }
};

std::vector<std::string> Titles(const CToolbarsPageModel& model)
{
    std::vector<std::string> titles;
    for (const auto& item : model.GetItems()) titles.push_back(item.title);
    return titles;
}

} // namespace

TEST(ToolbarsPageModel, ListsCustomisableBarsAndLeavesOutHiddenOnesTheUserCannotShow)
{
    FakeBars bars;
    // Locked is not customisable and is left out. Pinned hidden is customisable but hidden and not
    // closeable, so it is left out too. Hidden is closeable, so it stays in the list, unchecked.
    bars.bars = {{"Standard"}, {"Locked", true, false}, {"Pinned hidden", false, true, false}, {"Hidden", false}};
    CToolbarsPageModel model(bars);
    EXPECT_EQ(Titles(model), (std::vector<std::string>{"Standard", "Hidden"}));
    EXPECT_FALSE(model.GetItems()[1].checked);
}

TEST(ToolbarsPageModel, WithoutSelectionNothingCanBeRenamedDeletedOrReset)
{
    FakeBars bars;
    bars.bars = {{"Standard"}};
    CToolbarsPageModel model(bars);
    EXPECT_EQ(model.GetSelection(), -1);
    EXPECT_EQ(model.GetName(), "");
    EXPECT_FALSE(model.CanRename() || model.CanDelete() || model.CanReset() || model.CanResetAll());
    model.Select(0);
    EXPECT_TRUE(model.CanReset() && model.CanResetAll());
    EXPECT_FALSE(model.CanRename() || model.CanDelete()) << "a built-in bar";
    EXPECT_FALSE(model.Rename("Mine"));
    EXPECT_EQ(bars.bars[0].title, "Standard");
}

TEST(ToolbarsPageModel, ABarThatCannotBeHiddenKeepsItsCheck)
{
    FakeBars bars;
    // Tools has closeable off and Standard has it on: the same request to uncheck is ignored for
    // the first and hides the second.
    bars.bars = {{"Tools", true, true, false}, {"Standard"}};
    CToolbarsPageModel model(bars);
    model.SetChecked(0, false);
    EXPECT_TRUE(bars.bars[0].visible);
    EXPECT_TRUE(model.GetItems()[0].checked);
    model.SetChecked(1, false);
    EXPECT_FALSE(bars.bars[1].visible);
    EXPECT_FALSE(model.GetItems()[1].checked);
}

TEST(ToolbarsPageModel, ARenamedUserBarKeepsCheckAndSelectionAndTheRightBarIsRenamed)
{
    FakeBars bars;
    bars.bars = {{"Standard"}, {"Pinned hidden", false, true, false}};
    CToolbarsPageModel model(bars);
    model.AddToolbar("Mine");
    // Row 1 of the list is bar 2 of the set, because the hidden bar 1 is not listed. The model has
    // to turn rows into bar numbers before it touches a bar.
    ASSERT_EQ(model.GetSelection(), 1);
    EXPECT_EQ(model.GetName(), "Mine");
    model.SetChecked(1, false);
    EXPECT_EQ(model.GetSelection(), 1) << "the selection follows its bar";
    EXPECT_TRUE(model.Rename("Favourites"));
    EXPECT_EQ(bars.bars[2].title, "Favourites") << "the hidden bar left out of the list is not the one renamed";
    EXPECT_FALSE(model.GetItems()[1].checked);
    EXPECT_EQ(model.GetSelection(), 1);
    EXPECT_FALSE(model.Rename("")) << "an empty name is refused";

    model.DeleteSelected();
    EXPECT_EQ(bars.GetCount(), 2);
    EXPECT_EQ(model.GetSelection(), -1);
    // Nothing is selected any more, yet this still resets both remaining bars, including the
    // hidden one that the list leaves out.
    model.ResetAll();
    EXPECT_EQ(bars.bars[0].resets, 1);
    EXPECT_EQ(bars.bars[1].resets, 1);
}
