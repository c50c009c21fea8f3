// The Adjustments tab in the running program, offscreen: over a fake of the tab, every change
// of the document reaches it with the active document and view; the real tab on its pane shows
// the gallery page for a plain layer.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/adjustments/FilterTabCt.h"
#include "src/panels/adjustments/FilterTabPageDlg.h"
#include "src/panels/adjustments/FiltersTabDlg.h"
#include "src/view/docview/TavrinView.h"

#include <tuple>
#include <vector>

namespace {

struct FakeFiltersTab : IFiltersTab {
    std::vector<std::tuple<LPARAM, CTavrinDoc*, CTavrinView*>> heard;
    void OnDocumentUpdate(LPARAM hint, CObject*, CTavrinDoc* document, CTavrinView* view) override
    {
        heard.emplace_back(hint, document, view);
    }
};

struct AdjustmentsTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(4, 3), qRgb(255, 0, 0)); }
};

} // namespace

TEST_F(AdjustmentsTabEndToEnd, EveryDocumentChangeReachesTheTabWithTheActiveDocumentAndView)
{
    FakeFiltersTab tab;
    CFilterTabCt& target = CommandTarget<CFilterTabCt>();
    target.SetPane(&tab);
    Document().SetModifiedAndUpdateAll(2);
    Document().SetModifiedAndUpdateAll(47);
    target.SetPane(nullptr);
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    ASSERT_NE(view, nullptr);
    const std::vector<std::tuple<LPARAM, CTavrinDoc*, CTavrinView*>> expected = {{2, &Document(), view},
                                                                                  {47, &Document(), view}};
    EXPECT_EQ(tab.heard, expected);
}

TEST_F(AdjustmentsTabEndToEnd, TheTabOnItsPaneShowsTheGalleryForAPlainLayer)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId);
    ASSERT_FALSE(Document().GetActiveLayer()->IsAdjustmentLayer());
    Document().SetModifiedAndUpdateAll(17);
    EXPECT_EQ(tab.GetLayout().GetCurrentPage(), CFiltersTabLayout::kGalleryPage);
    ASSERT_NE(tab.GetCurrentPage(), nullptr);
    EXPECT_TRUE(tab.GetCurrentPage()->isVisibleTo(&tab));
}
