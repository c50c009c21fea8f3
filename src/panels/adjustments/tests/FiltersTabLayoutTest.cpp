// Which page the Adjustments tab shows and how its pane follows, over a fake dock.
#include "src/panels/adjustments/FiltersTabLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the dock's state in plain fields that a test sets beforehand and reads afterwards. The one
// flag "showing" answers all four visibility queries, so it alone decides what the layout's
// IsShowing() returns.
struct FakeDock : IFiltersTabDock {
    bool showing = true, modifier = false, current = true, collapsed = false, hidden = false;
    CSize size{250, 200};
    std::vector<CSize> sizes;
    int layouts = 0;
    // Starts at -1, a value the layout does not pass here, so 0 means that the width was really
    // set to 0.
    int leastWidth = -1;

    bool HasPane() const override { return true; }
    bool IsTabVisible() const override { return showing; }
    bool IsShedOpen() const override { return showing; }
    bool IsPaneShown() const override { return showing; }
    bool IsPaneWindowVisible() const override { return showing; }
    bool HasDockFrame() const override { return true; }
    bool IsCurrentInShed() const override { return current; }
    void MakeCurrentInShed() override { current = true; }
    bool IsShedCollapsed() const override { return collapsed; }
    void ExpandShed() override { collapsed = false; }
    bool IsTabHidden() const override { return hidden; }
    void ShowTab() override { hidden = false; }
    bool IsFloating() const override { return false; }
    bool IsFloatingFrameHidden() const override { return false; }
    void ShowFloatingFrame() override {}
    bool IsMinimised() const override { return false; }
    void RestorePane() override {}
    void UpdateLayout() override { ++layouts; }
    void SetResizable() override {}
    void SetPaneSize(CSize s) override
    {
        size = s;
        // Keeps the intermediate sizes too, because a gallery reveal sets the size twice.
        sizes.push_back(s);
    }
    CSize GetPaneSize() const override { return size; }
    void SetLeastWidth(int width) override { leastWidth = width; }
    bool ModifierHeld() const override { return modifier; }
};

// Records the pages shown, in order. Only the parameter page asks for a least width, and a test
// can change it to imitate a rebuilt page.
struct FakePages : IFiltersTabPages {
    std::vector<int> shown;
    int parameterWidth = 267;
    void HidePage(int) override {}
    void ShowPage(int kind) override { shown.push_back(kind); }
    int GetLeastWidth(int kind) const override { return kind == CFiltersTabLayout::kParameterPage ? parameterWidth : 0; }
};

struct FiltersTab : ::testing::Test {
    FakeDock dock;
    FakePages pages;
    CFiltersTabLayout layout{dock, pages};
    void SetUp() override
    {
        // The flag is a static shared by the whole program, and some tests clear it, so each test
        // has to start by setting it.
        TreeDoubleClickFlag() = true;
        // Starts each test from a real current page instead of kNoPage.
        layout.ShowPage(CFiltersTabLayout::kGalleryPage);
    }
};

constexpr int kGallery = CFiltersTabLayout::kGalleryPage;
constexpr int kParameters = CFiltersTabLayout::kParameterPage;

} // namespace

TEST_F(FiltersTab, ThePageFollowsTheActiveLayerForTheHintsThatChangeIt)
{
    struct Case {
        int startPage;
        long hint;
        bool document, adjustment;
        int page;
    };
    // The first two rows have no document, which gives the gallery even though the layer argument
    // is true. Hint 0 with an adjustment layer keeps whichever page is up, and hint 3, which is
    // not handled, changes nothing even for a plain layer.
    const Case cases[] = {
        {kParameters, 0, false, true, kGallery},  {kParameters, 17, false, true, kGallery},
        {kParameters, 15, true, false, kGallery}, {kParameters, 17, true, false, kGallery},
        {kGallery, 17, true, true, kParameters},  {kParameters, 0, true, false, kGallery},
        {kParameters, 0, true, true, kParameters}, {kGallery, 0, true, true, kGallery},
        {kParameters, 3, true, false, kParameters},
    };
    for (const Case& c : cases) {
        // The dock reports itself as showing, so asking for the page that is already current still
        // goes through.
        layout.ShowPage(c.startPage);
        layout.OnDocumentHint(c.hint, c.document, c.adjustment);
        EXPECT_EQ(layout.GetCurrentPage(), c.page) << c.hint << " " << c.document << c.adjustment;
    }
}

TEST_F(FiltersTab, ARevealGrowsThePaneToTheParameterHeightUnlessShiftOrCtrlIsHeld)
{
    struct Case {
        bool modifier;
        int startHeight;
        int height;
    };
    // A height of 200 grows to 318, stays at 200 with the modifier held, and 400 is already tall
    // enough to be left alone.
    const Case cases[] = {{false, 200, 318}, {true, 200, 200}, {false, 400, 400}};
    for (const Case& c : cases) {
        // No reveal is pending here, so going back to the gallery does not touch the pane's size.
        layout.ShowPage(kGallery);
        dock.modifier = c.modifier;
        dock.size = CSize(250, c.startHeight);
        layout.SetReveal(true);
        layout.ShowPage(kParameters);
        EXPECT_EQ(dock.size.cy, c.height) << c.modifier << " " << c.startHeight;
        // The request is used up even when the modifier kept the pane from growing.
        EXPECT_FALSE(layout.GetReveal());
    }
}

// Revealing either page grows a narrow pane to the standard width and never narrows a column
// the user widened.
TEST_F(FiltersTab, ARevealKeepsAWidenedColumnAndWidensANarrowOne)
{
    struct Case {
        int startWidth;
        int width;
    };
    // Width 400 is kept and 180 becomes 250, the larger of the present and the standard width.
    for (const Case& c : {Case{400, 400}, Case{180, 250}})
        for (const int page : {kParameters, kGallery}) {
            // Starts from the other page, so the reveal that follows is a real change of page.
            layout.ShowPage(page == kGallery ? kParameters : kGallery);
            dock.size = CSize(c.startWidth, 200);
            dock.sizes.clear();
            layout.SetReveal(true);
            layout.ShowPage(page);
            // Without this check the loop below would pass on an empty list. The height of 200 is
            // under 318, so the parameter page has to resize as well.
            ASSERT_FALSE(dock.sizes.empty()) << c.startWidth << " " << page;
            // For the gallery this covers both steps, the minimum height and then the remembered
            // one.
            for (const CSize& set : dock.sizes) EXPECT_EQ(set.cx, c.width) << c.startWidth << " " << page;
        }
}

// The shown page's least width holds the tab, with or without a reveal, and goes with the page.
TEST_F(FiltersTab, TheTabIsKeptAsWideAsTheShownPageNeeds)
{
    for (const bool reveal : {false, true}) {
        layout.SetReveal(reveal);
        layout.ShowPage(kParameters);
        EXPECT_EQ(dock.leastWidth, 267) << reveal;
        // ShowPage cleared the request, so it has to be made again for the second page.
        layout.SetReveal(reveal);
        layout.ShowPage(kGallery);
        EXPECT_EQ(dock.leastWidth, 0) << reveal;
    }
    // A page rebuilt for another layer asks again.
    layout.ShowPage(kParameters);
    pages.parameterWidth = 300;
    // Page and reveal state stay as they are; only the new width of 300 is passed on.
    layout.FitLeastWidth();
    EXPECT_EQ(dock.leastWidth, 300);
}

TEST_F(FiltersTab, ASingleClickRevealOnlyArmsTheFlagAndLeavesTheTabWhereItIs)
{
    dock.collapsed = true;
    dock.current = false;
    TreeDoubleClickFlag() = false;
    layout.SetReveal(true);
    // The page does change here. RevealTab sets the flag and returns before it expands the shed or
    // makes the tab current.
    layout.ShowPage(kParameters);
    EXPECT_TRUE(TreeDoubleClickFlag());
    EXPECT_TRUE(dock.collapsed);
    EXPECT_FALSE(dock.current);
    EXPECT_FALSE(layout.GetReveal());

    // Same request again, now with the flag set by the first one, so this time the tab comes
    // forward.
    layout.ShowPage(kGallery);
    layout.SetReveal(true);
    layout.ShowPage(kParameters);
    EXPECT_FALSE(dock.collapsed);
    EXPECT_TRUE(dock.current);
}

TEST_F(FiltersTab, BackReturnsThePaneToTheGalleryHeightLastSeen)
{
    // The first size is stored unconditionally; the second replaces it because the gallery is
    // current, leaving 180.
    layout.OnBestSize(CSize(250, 125));
    layout.OnBestSize(CSize(250, 180));
    layout.SetReveal(true);
    layout.ShowPage(kParameters);
    ASSERT_EQ(dock.size.cy, 318);
    // Sizes the pane gets while the parameter page is up are not the gallery's.
    layout.OnBestSize(CSize(250, 318));
    layout.SetReveal(true);
    layout.ShowPage(kGallery);
    // The reveal passes through the minimum height of 125 and ends at 180; the 318 reported in
    // between was ignored.
    EXPECT_EQ(dock.size.cy, 180);
    EXPECT_EQ(layout.GetGalleryHeight(), 180);
}

TEST_F(FiltersTab, AHiddenTabWithItsPageCurrentDoesNothingUnlessTheDoubleClickFlagIsSet)
{
    // With the tab hidden, the gallery already current and the flag clear, ShowPage returns before
    // it touches a page.
    dock.showing = false;
    TreeDoubleClickFlag() = false;
    pages.shown.clear();
    layout.ShowPage(kGallery);
    EXPECT_TRUE(pages.shown.empty());
    // The flag alone lets the same call through; no reveal is requested here.
    TreeDoubleClickFlag() = true;
    layout.ShowPage(kGallery);
    EXPECT_EQ(pages.shown, std::vector<int>{kGallery});
}
