// The Adjustments tab in the running program, offscreen: over a fake of the tab, every change
// of the document reaches it with the active document and view; the real tab on its pane shows
// the gallery page for a plain layer and the parameters of an adjustment layer, whose edits
// change the picture as one undo step.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/levels/LevelsControls.h"
#include "src/filterdialogs/pages/FTFilterDlg.h"
#include "src/filterdialogs/pages/FilterTabFilterPageDlg.h"
#include "src/panels/adjustments/FilterTabCt.h"
#include "src/panels/adjustments/FilterTabGalleryCtrl.h"
#include "src/panels/adjustments/FilterTabGalleryDlg.h"
#include "src/panels/adjustments/FilterTabPageDlg.h"
#include "src/panels/adjustments/FilterTabParameterPage.h"
#include "src/panels/adjustments/FiltersTabDlg.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/docview/TavrinView.h"

#include <QTest>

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
    void SetUp() override { Start(QSize(4, 3), qRgb(100, 100, 100)); }
    // The first colour byte of the flattened picture at (1, 1).
    int FlatBlue()
    {
        const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(&Document()).FlattenToBitmap();
        return flat ? flat->GetRow(1)[flat->GetBytesPerPixel()] : -1;
    }
    int Steps() { return GetCommandStack(&Document())->UndoSize(); }
    // The parameter page the tab hosts now.
    CFTFilterDlg* HostedPage(CFiltersTabDlg& tab)
    {
        auto* page = dynamic_cast<CFilterTabParameterPage*>(tab.GetCurrentPage());
        return page && page->GetHost() ? page->GetHost()->GetFTPage() : nullptr;
    }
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

TEST_F(AdjustmentsTabEndToEnd, ALevelsLayerFromTheGalleryIsEditedOnItsPageAsOneUndoStep)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    Document().SetModifiedAndUpdateAll(17);
    auto* galleryPage = dynamic_cast<CFilterTabGalleryDlg*>(tab.GetCurrentPage());
    ASSERT_NE(galleryPage, nullptr);
    FilterTabGalleryCtrl& gallery = galleryPage->GetGallery();
    const int steps = Steps();

    // The first row is Levels; a click on its name adds the layer.
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(60, 11));
    const auto* levels = dynamic_cast<const CAdjustmentLayer*>(Document().GetActiveLayer());
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->GetParams()->GetType(), FilterType::Levels);
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_EQ(tab.GetLayout().GetCurrentPage(), CFiltersTabLayout::kParameterPage);
    CFTFilterDlg* page = HostedPage(tab);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(FlatBlue(), 100);

    page->SetDlgItemText(CLevelsControls::IDC_INPUT_BLACK, "40");
    page->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CLevelsControls::IDC_INPUT_BLACK), EN_VALUECHANGED),
                      LPARAM(page->GetDlgItem(CLevelsControls::IDC_INPUT_BLACK)));
    EXPECT_NEAR(FlatBlue(), (100 - 40) * 255 / 215, 1);
    EXPECT_EQ(Steps(), steps + 2);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(FlatBlue(), 100);
    ASSERT_EQ(HostedPage(tab), page);
    EXPECT_EQ(page->GetDlgItemText(CLevelsControls::IDC_INPUT_BLACK), "0");
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(Document().GetActiveLayer()->IsAdjustmentLayer());
}

TEST_F(AdjustmentsTabEndToEnd, EachGalleryClickAddsALayerWithItsOwnParameters)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    Document().SetModifiedAndUpdateAll(17);
    FilterTabGalleryCtrl& gallery = static_cast<CFilterTabGalleryDlg&>(*tab.GetCurrentPage()).GetGallery();
    const FilterTabGalleryCtrlItem* row = gallery.FindKindRow(FilterType::Posterize);
    ASSERT_NE(row, nullptr);
    std::vector<const CFilterParams*> added;
    for (int click = 0; click < 2; ++click) {
        gallery.Apply(row->GetParams());
        added.push_back(static_cast<const CAdjustmentLayer*>(Document().GetActiveLayer())->GetParams());
    }
    EXPECT_NE(added[0], added[1]);
    EXPECT_NE(added[0], &row->GetParams());
    EXPECT_TRUE(*added[1] == row->GetParams());
}
