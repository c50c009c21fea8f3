// The Adjustments tab's command target in the running program, offscreen, over a fake of the
// tab: every change of the document reaches the tab with the active document and view.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/panels/adjustments/FilterTabCt.h"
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
