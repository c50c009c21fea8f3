// The Adjustments tab in the running program, offscreen: over a fake of the tab, every change
// of the document reaches it with the active document and view; the real tab on its pane shows
// the gallery page for a plain layer and the parameters of an adjustment layer, whose edits
// change the picture as one undo step. The pages' picker buttons select their pickers, which
// then edit the layer from a click in the view; the hue page hands its range to the hue picker.
// The Gradient Map page draws its gradient and opens the gradient dialog; the Brightness/Contrast
// page's Legacy box changes the arithmetic. The widest pages show uncut in the column as the
// program lays it out.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/LXDockPane.h"
#include "src/app/shell/StudioTabCommands.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/base/AdjustmentPickerButtons.h"
#include "src/filterdialogs/hue/HueRangeEditor.h"
#include "src/filterdialogs/levels/LevelsControls.h"
#include "src/filterdialogs/family/FamilyPairs.h"
#include "src/filterdialogs/pages/FTCurvesDlg.h"
#include "src/filterdialogs/pages/SimplePages.h"
#include "src/dialogs/gradients/GradientDlg.h"
#include "src/dialogs/gradients/GradientPages.h"
#include "src/dialogs/gradients/GradientStopsWnd.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/view/gradients/GradientRect.h"
#include "src/app/shell/tests/DrawnControls.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/pickup/AdjustmentPickers.h"
#include "src/view/toolbase/ToolManager.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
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

#include <QDockWidget>
#include <QTest>

#include <cstdlib>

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
    // The flattened picture's colour at (1, 1).
    QRgb FlatColour()
    {
        const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(&Document()).FlattenToBitmap();
        const BYTE* p = flat ? flat->GetRow(1) + flat->GetBytesPerPixel() : nullptr;
        return p ? qRgb(p[2], p[1], p[0]) : 0;
    }
    int Steps() { return GetCommandStack(&Document())->UndoSize(); }
    // Adds an adjustment layer of the kind through the tab's gallery; answers its page.
    CFTFilterDlg* AddLayerThroughGallery(CFiltersTabDlg& tab, int kind)
    {
        Document().SetModifiedAndUpdateAll(17);
        FilterTabGalleryCtrl& gallery = static_cast<CFilterTabGalleryDlg&>(*tab.GetCurrentPage()).GetGallery();
        const FilterTabGalleryCtrlItem* row = gallery.FindKindRow(kind);
        if (!row) return nullptr;
        gallery.Apply(row->GetParams());
        return HostedPage(tab);
    }
    void ClickView(CPoint at)
    {
        CTavrinView& view = *CTavrinView::GetMDIActiveView();
        SendViewMouse(view, QEvent::MouseButtonPress, at);
        SendViewMouse(view, QEvent::MouseButtonRelease, at);
    }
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

// Every control of the page and its buttons lies across the pane's content, and the pane draws
// the page's rightmost control from its left to its right end as the control draws itself alone;
// the button row is below the page, not under it.
TEST_F(AdjustmentsTabEndToEnd, TheLevelsAndHuePagesShowUncutInTheColumnAsTheProgramLaysItOut)
{
    auto& tab = dynamic_cast<CFiltersTabDlg&>(*Frame().GetStudioTab(CFiltersTabDlg::kPaneId));
    QDockWidget* pane = Frame().GetStudioTabs()->GetDockTabManager().GetPaneById(CFiltersTabDlg::kPaneId);
    ASSERT_TRUE(pane && pane->isVisible() && pane->widget());
    QWidget& content = *pane->widget();
    for (const int kind : {FilterType::Levels, FilterType::HSL}) {
        CFTFilterDlg* page = AddLayerThroughGallery(tab, kind);
        ASSERT_NE(page, nullptr) << kind;
        // The window lays itself out as the event loop would: each level's layout request
        // posts the next level's.
        for (int level = 0; level < 8; ++level) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* host = page->parentWidget();
        QWidget* rightmost = nullptr;
        const auto inContent = [&](QWidget& control) {
            return QRect(control.mapTo(&content, QPoint(0, 0)), control.size());
        };
        for (QWidget* control : host->findChildren<QWidget*>()) {
            if (!dynamic_cast<CWnd*>(control) || dynamic_cast<CDialog*>(control) || !control->isVisible()) continue;
            EXPECT_TRUE(inContent(*control).left() >= 0 && inContent(*control).right() < content.width())
                << kind << " control " << dynamic_cast<CWnd*>(control)->GetDlgCtrlID() << " at "
                << inContent(*control).right() << " in " << content.width();
            if (page->isAncestorOf(control) && (!rightmost || inContent(*control).right() > inContent(*rightmost).right()))
                rightmost = control;
        }
        ASSERT_NE(rightmost, nullptr);
        // Across the control's middle row, the pane shows all of it.
        const QImage drawn = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage alone = rightmost->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = rightmost->mapTo(pane, QPoint(0, rightmost->height() / 2));
        EXPECT_EQ(drawn.copy(at.x(), at.y(), rightmost->width(), 1), alone.copy(0, rightmost->height() / 2, rightmost->width(), 1))
            << kind << " control " << dynamic_cast<CWnd*>(rightmost)->GetDlgCtrlID();
        // The button row below the page is drawn, not covered by the page.
        QWidget* remove = Control(*host, CFilterTabFilterPageDlg::IDC_DELETE);
        ASSERT_NE(remove, nullptr);
        EXPECT_FALSE(remove->geometry().intersects(page->geometry())) << kind;
        EXPECT_EQ(host->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(remove->geometry()),
                  remove->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << kind;
        Command(ID_EDIT_UNDO);
        ASSERT_FALSE(Document().GetActiveLayer()->IsAdjustmentLayer());
    }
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

TEST_F(AdjustmentsTabEndToEnd, ThePagesPickerButtonsPickThePointsOfTheLayerAsOneStep)
{
    using B = CAdjustmentPickerButtons;
    const struct {
        const char* name;
        int kind; // a FilterType
        UINT button, tool;
        int blue; // of the flattened grey 100 after the pick
    } cases[] = {
        {"Levels black", FilterType::Levels, B::IDC_BLACK_POINT, ID_TOOL_BLACK_POINT, 0},
        {"Levels white", FilterType::Levels, B::IDC_WHITE_POINT, ID_TOOL_WHITE_POINT, 255},
        {"Curves black", FilterType::Curves, B::IDC_BLACK_POINT, ID_TOOL_BLACK_POINT, 0},
        {"Curves white", FilterType::Curves, B::IDC_WHITE_POINT, ID_TOOL_WHITE_POINT, 255},
    };
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFTFilterDlg* page = AddLayerThroughGallery(tab, c.kind);
        ASSERT_NE(page, nullptr);
        const int steps = Steps();
        CToolManager::Instance().SelectTool(int(ID_TOOL_PAN));
        QTest::mouseClick(page->GetDlgItem(c.button)->GetWidget(), Qt::LeftButton);
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(c.tool));
        EXPECT_TRUE(dynamic_cast<FlexiDlgButton&>(*page->GetDlgItem(c.button)).IsPressed());
        ClickView(CPoint(1, 1));
        EXPECT_EQ(FlatBlue(), c.blue);
        EXPECT_EQ(Steps(), steps + 1);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(FlatBlue(), 100);
        Command(ID_EDIT_UNDO); // the layer
    }
}

TEST_F(AdjustmentsTabEndToEnd, TheCurvesPageHandsItsChannelToThePickerWhichAddsAKnotThere)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    auto* page = dynamic_cast<CFTCurvesDlg*>(AddLayerThroughGallery(tab, FilterType::Curves));
    ASSERT_NE(page, nullptr);
    auto* picker = dynamic_cast<CurvesDropperMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_CURVES_DROPPER)));
    ASSERT_NE(picker, nullptr);
    picker->SetChannel(-1);
    QTest::mouseClick(page->GetDlgItem(CAdjustmentPickerButtons::IDC_CURVE_POINT)->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(picker->GetChannel(), 0) << "the button hands over the shown channel";
    auto& channel = dynamic_cast<CComboBox&>(*page->GetDlgItem(CFTCurvesDlg::IDC_CHANNEL));
    channel.SetCurSel(2); // green
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CFTCurvesDlg::IDC_CHANNEL, CBN_SELCHANGE), LPARAM(&channel));
    EXPECT_EQ(picker->GetChannel(), 2) << "and so does a change of channel";
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_CURVES_DROPPER));

    ClickView(CPoint(1, 1));
    const auto* layer = dynamic_cast<const CAdjustmentLayer*>(Document().GetActiveLayer());
    ASSERT_NE(layer, nullptr);
    std::vector<double> knots;
    for (const auto& knot : static_cast<const CCurvesParams*>(layer->GetParams())->m_curves[2].GetKnots())
        knots.push_back(knot.x);
    EXPECT_EQ(knots, (std::vector<double>{0.0, 100 / 255.0, 1.0}));
}

TEST_F(AdjustmentsTabEndToEnd, TheHuePageHandsTheChosenColourRangeToTheHuePicker)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    CFTFilterDlg* page = AddLayerThroughGallery(tab, FilterType::HSL);
    ASSERT_NE(page, nullptr);
    auto* picker = dynamic_cast<HSLDropperMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_HSL_DROPPER)));
    ASSERT_NE(picker, nullptr);
    for (const int range : {2, 6, 0}) {
        const UINT swatch = CHueRangeEditor::IDC_FIRST_SWATCH + UINT(range);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(swatch, BN_CLICKED), LPARAM(page->GetDlgItem(swatch)));
        EXPECT_EQ(picker->GetHueRange(), range == 0 ? 6 : range) << "the master range is not handed over";
    }
}

TEST_F(AdjustmentsTabEndToEnd, TheHueBoxKeepsEveryTypedDigitAndTheLayerTakesTheNumber)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    CFTFilterDlg* page = AddLayerThroughGallery(tab, FilterType::HSL);
    ASSERT_NE(page, nullptr);
    auto& hue = dynamic_cast<CEdit&>(*page->GetDlgItem(CHueRangeEditor::IDC_HUE_EDIT));
    hue.setFocus();
    hue.selectAll();
    QTest::keyClicks(&hue, "45");
    EXPECT_EQ(hue.text(), "45");
    const auto* layer = dynamic_cast<const CAdjustmentLayer*>(Document().GetActiveLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(static_cast<const CHSLParams*>(layer->GetParams())->m_hue[0], 45);
}

TEST_F(AdjustmentsTabEndToEnd, TheCurvesPageDrawsItsCurveAndADragThroughItBrightensTheLayer)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    auto* page = dynamic_cast<CFTCurvesDlg*>(AddLayerThroughGallery(tab, FilterType::Curves));
    ASSERT_NE(page, nullptr);
    CSplineWnd& editor = *page->GetEditor();
    ASSERT_TRUE(editor.isVisibleTo(&tab));
    EXPECT_TRUE(CurveDrawnAt(editor, editor.width() / 2));
    const int steps = Steps();
    BendCurveUp(editor);
    EXPECT_TRUE(CurveDrawnAt(editor, editor.width() / 2));
    EXPECT_GT(FlatBlue(), 100);
    EXPECT_GE(Steps(), steps + 1);
    while (Steps() > steps) Command(ID_EDIT_UNDO);
    EXPECT_EQ(FlatBlue(), 100);
}

TEST_F(AdjustmentsTabEndToEnd, TheGradientMapPageDrawsItsGradientAndOneChosenInTheGradientDialogMapsThePicture)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    auto* page = dynamic_cast<CFTGradientMapDlg*>(AddLayerThroughGallery(tab, FilterType::GradientMap));
    ASSERT_NE(page, nullptr);
    CGradientRect& swatch = *page->GetSwatch();
    ASSERT_TRUE(swatch.isVisibleTo(&tab));
    ASSERT_GT(swatch.width(), 20);
    // Whether the swatch draws about the colour near its left or right end.
    const auto drawsAtEnd = [&swatch](bool right, QRgb colour) {
        const QImage drawn = swatch.grab().toImage();
        const QRgb at = drawn.pixel(right ? drawn.width() - 3 : 2, drawn.height() / 2);
        return std::abs(qRed(at) - qRed(colour)) < 12 && std::abs(qGreen(at) - qGreen(colour)) < 12 &&
               std::abs(qBlue(at) - qBlue(colour)) < 12;
    };
    EXPECT_TRUE(drawsAtEnd(false, qRgb(0, 0, 0))) << "black to white";
    EXPECT_TRUE(drawsAtEnd(true, qRgb(255, 255, 255)));
    const QRgb grey = FlatColour();
    const int steps = Steps();

    // The end stop becomes red: the grey maps onto black to red.
    CDialog::SetRunHook([](CDialog& shown) {
        auto& dialog = dynamic_cast<CGradientDlg&>(shown);
        CGradientStopsWnd& bar = *dialog.GetSolidPage().GetStopBar();
        const CRect marker = bar.GetModel().GetMarkerRect(CGradientStopsModel::kColourBand, 1);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(marker.left + 5, marker.bottom - 3));
        dialog.GetSolidPage().GetColourWell()->SetColour(RGB(255, 0, 0), true);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    QTest::mouseClick(&swatch, Qt::LeftButton);
    CDialog::SetRunHook({});
    EXPECT_TRUE(drawsAtEnd(true, qRgb(255, 0, 0)));
    const QRgb mapped = FlatColour();
    EXPECT_NEAR(qRed(mapped), qRed(grey), 2);
    EXPECT_EQ(qGreen(mapped), 0);
    EXPECT_EQ(qBlue(mapped), 0);
    EXPECT_EQ(Steps(), steps + 1);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(FlatColour(), grey);
    EXPECT_TRUE(drawsAtEnd(true, qRgb(255, 255, 255))) << "the page follows the layer back";
}

TEST_F(AdjustmentsTabEndToEnd, TheLegacyBoxSwitchesBrightnessFromACurveToALinearShift)
{
    auto& tab = StudioTab<CFiltersTabDlg>(CFiltersTabDlg::kPaneId, QSize(250, 400));
    CFTFilterDlg* page = AddLayerThroughGallery(tab, FilterType::BrightnessContrast);
    ASSERT_NE(page, nullptr);
    auto* legacy = dynamic_cast<CButton*>(page->GetDlgItem(FamilyPairs::kBrightnessContrastLegacy));
    ASSERT_NE(legacy, nullptr);
    ASSERT_TRUE(legacy->isVisibleTo(&tab));
    EXPECT_FALSE(legacy->GetCheck());
    const int steps = Steps();

    // 100 brightened by 50: along the gamma curve to 143, shifted linearly by 64 to 164.
    page->SetDlgItemText(1038, "50");
    EXPECT_NEAR(FlatBlue(), 143, 1);
    QTest::mouseClick(legacy, Qt::LeftButton);
    EXPECT_TRUE(legacy->GetCheck());
    EXPECT_NEAR(FlatBlue(), 164, 1);
    EXPECT_EQ(Steps(), steps + 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(FlatBlue(), 100);
    EXPECT_FALSE(legacy->GetCheck());
}
