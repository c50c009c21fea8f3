// The common filter dialog, offscreen, opened as the filter commands open it over a 600 x 400
// layer with a selection: the panel's change renders anew, OK hands over the finished render
// without a second one, Cancel leaves the layer as it was, and the dialog first opens centred
// over the main window; one kind of each effect family renders through it.
#include "platform/ui/tests/HelpRecordingApp.h"
#include "platform/ui/tests/QtTestApp.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/GaussianBlurEffect.h"
#include "src/filters/tests/FilterTestDocument.h"
#include "src/filters/tests/FilterTestRegistry.h"
#include "src/filterdialogs/common/CommonFilterDialog.h"
#include "src/filterdialogs/common/CommonPreviewDialog.h"
#include "src/filterdialogs/common/SchemaParamsPanel.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QDoubleSpinBox>
#include <QToolButton>

#include <cstring>

namespace {

// Registered before the tests run, so gtest sets it up ahead of the first fixture, whose QWidget
// member cannot be built without an application object. gtest owns and deletes it.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApp);
// Left, top, right and bottom: 300 by 250 pixels, well inside the layer, so there are unselected
// pixels on all four sides.
const CRect kSelection(100, 50, 400, 300);

// Gives each test a fresh document, a shown main window at a known place and a copy of the layer
// to compare with. Tests drive the dialog from a hook inside its loop and check the outcome after
// it has closed.
struct FilterDialog : ::testing::Test {
    void SetUp() override
    {
        MakeFilterTestDocument(doc, kSelection);
        // A copy and not another reference, because the preview draws into the edit bitmap itself
        // and would change both.
        source = doc.GetEditBitmap()->Clone();
        main.setGeometry(100, 100, 1000, 700);
        main.show();
    }
    bool LayerUnchanged() const { return SamePixels(*doc.GetEditBitmap(), *source); }
    // The source as the filter's own Apply renders it over the selection.
    Kernel::CPtr<LockedBitmap> AppliedOverSelection(CEffectFilter& filter) const
    {
        // Apply is asked for the selection only, so the output starts as a copy of the source and
        // the pixels outside hold the layer's values.
        Kernel::CPtr<LockedBitmap> direct = source->Clone();
        FilterParamBlock block;
        block.input = source.get();
        block.output = direct.get();
        block.renderRect = kSelection;
        EXPECT_EQ(filter.Apply(block), CEffectFilter::kDone);
        return direct;
    }
    static void WaitForRenders(CCommonFilterDialog& dialog)
    {
        // Events must be processed while waiting, since the workers' notifications are queued for
        // this thread; a plain sleep would not let the dialog take them.
        ProcessEventsUntil([&] { return dialog.GetSession().GetWorkerCount() == 0; });
    }

    CTavrinDoc doc;
    QWidget main;
    Kernel::CPtr<LockedBitmap> source;
};

} // namespace

// Follows one full run to OK: the edited radius has to reach the returned parameters and the
// returned render, while the layer itself ends up untouched.
TEST_F(FilterDialog, GaussianBlurAtRadius5AndOkEqualsADirectApply)
{
    CGaussianBlurParams start;
    QPoint opened, expected;
    QString zoomLabel;
    bool zoomInEnabled = true;
    // The hook runs within the dialog's loop, so what it reads there goes into outer locals and
    // can be checked once the dialog has closed.
    const CFilterDialogOutcome outcome = RunCommonFilterDialog(doc, start, &main, nullptr, [&](CCommonFilterDialog& dialog) {
        opened = dialog.frameGeometry().center();
        expected = main.frameGeometry().center();
        QDoubleSpinBox* radius = dialog.GetPanel()->GetField("Radius");
        ASSERT_NE(radius, nullptr);
        radius->setValue(5.0);
        WaitForRenders(dialog);
        EXPECT_FALSE(LayerUnchanged()) << "the preview is drawn into the layer";
        // click does nothing on a disabled button, so the loop may press more often than there are
        // steps left.
        for (int i = 0; i < 5; ++i) dialog.GetPreviewPane()->GetZoomInButton()->click();
        zoomLabel = dialog.GetPreviewPane()->GetZoomLabel();
        zoomInEnabled = dialog.GetPreviewPane()->GetZoomInButton()->isEnabled();
        // A hook has to end the dialog with accept or reject, as RunModal returns only after one
        // of them.
        dialog.accept();
    });
    // One pixel of slack allows for the rounding when a frame with an odd size is centred.
    EXPECT_LE((opened - expected).manhattanLength(), 1) << "first opened centred over the main window";
    EXPECT_EQ(zoomLabel, "16:1");
    EXPECT_FALSE(zoomInEnabled);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_FALSE(doc.IsBusy()) << "OK ends the busy time";
    // 5.0 is exact in binary and in the box's decimals, so no tolerance is needed.
    EXPECT_EQ(static_cast<const CGaussianBlurParams&>(*outcome.params).m_radius, 5.0);
    ASSERT_TRUE(outcome.result);

    // An effect built apart from the dialog gives the reference picture, so a wrong radius or area
    // in the dialog's render shows up here.
    CGaussianBlurEffect direct(5.0);
    EXPECT_TRUE(SamePixels(*outcome.result, *AppliedOverSelection(direct)));
    EXPECT_TRUE(LayerUnchanged()) << "the command applies the result";
}

// Goes through Preview off and on, Restore and the pane button before cancelling, so that Cancel
// has to undo the preview after all of these.
TEST_F(FilterDialog, CancelLeavesTheLayerExactlyAsItWas)
{
    CGaussianBlurParams start;
    const CFilterDialogOutcome outcome = RunCommonFilterDialog(doc, start, &main, nullptr, [&](CCommonFilterDialog& dialog) {
        EXPECT_TRUE(doc.IsBusy()) << "the studio tabs wait while the preview is on the document";
        WaitForRenders(dialog);
        // No wait follows, so the layer has to be back by the time setChecked returns.
        dialog.GetPreviewCheck()->setChecked(false);
        EXPECT_TRUE(LayerUnchanged()) << "Preview off restores at once";
        dialog.GetPreviewCheck()->setChecked(true);
        WaitForRenders(dialog);
        // Restore is clicked without waiting for the render of radius 7, so it must also work
        // while that render may still be under way.
        dialog.GetPanel()->GetField("Radius")->setValue(7.0);
        dialog.GetRestoreButton()->click();
        EXPECT_EQ(dialog.GetPanel()->GetField("Radius")->value(), start.m_radius) << "Restore";
        // Compares the whole parameter object, not just the field that was edited.
        EXPECT_TRUE(dialog.GetParams() == start);
        WaitForRenders(dialog);
        EXPECT_FALSE(dialog.GetPreviewPane()->isVisible()) << "no remembered pane setting";
        dialog.GetPaneButton()->click();
        EXPECT_TRUE(dialog.GetPreviewPane()->isVisible());
        dialog.GetPaneButton()->click();
        EXPECT_FALSE(dialog.GetPreviewPane()->isVisible());
        dialog.reject();
    });
    EXPECT_FALSE(outcome.accepted);
    EXPECT_TRUE(LayerUnchanged());
    EXPECT_FALSE(doc.IsBusy());
}

TEST_F(FilterDialog, ItReopensWhereItWasClosedWithThePaneAsThePanelsSectionRemembers)
{
    FilterTestRegistry registry;
    registry.Get().Set("Preferences", "FilterDlgPosition", CPoint(300, 200));
    registry.Get().Set(FilterTestRegistry::kSection, "ShowFilterPreviewWindow", DWORD(1));
    CGaussianBlurParams start;
    // The first pass opens with the pane shown, hides it and cancels; the second ignores the
    // stored 1, opens hidden and ends with OK. Both must therefore store 0.
    for (const bool restores : {true, false}) {
        // Built by hand instead of through RunCommonFilterDialog, because the panel's section has
        // to be set before Open reads it.
        CCommonFilterDialog dialog(doc, start, &main);
        dialog.GetPanel()->SetPositionSection(FilterTestRegistry::kSectionId, restores);
        ASSERT_TRUE(dialog.Open());
        // Queued now but run only once RunModal's loop turns, when the dialog is already on the
        // screen.
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(300, 200));
            EXPECT_EQ(dialog.GetPreviewPane()->isVisible(), restores);
            if (restores) dialog.GetPaneButton()->click();
            dialog.move(50, 60);
            if (restores) dialog.reject();
            else dialog.accept();
        });
        dialog.RunModal();
        CPoint position;
        // Neither 0 nor 1, so a value that was never read cannot pass the check below.
        DWORD shown = 7;
        EXPECT_TRUE(registry.Get().Get("Preferences", "FilterDlgPosition", position));
        EXPECT_EQ(position, CPoint(50, 60)) << "saved at OK and Cancel";
        EXPECT_TRUE(registry.Get().Get(FilterTestRegistry::kSection, "ShowFilterPreviewWindow", shown));
        EXPECT_EQ(shown, 0u) << "hidden by the button; not restored, so it opened hidden";
        // Puts the remembered values back for the next pass, which would otherwise start from the
        // ones just saved.
        registry.Get().Set("Preferences", "FilterDlgPosition", CPoint(300, 200));
        registry.Get().Set(FilterTestRegistry::kSection, "ShowFilterPreviewWindow", DWORD(1));
    }
    EXPECT_TRUE(LayerUnchanged());
}

TEST_F(FilterDialog, ARememberedPlaceOffTheScreensComesBackOntoTheScreen)
{
    FilterTestRegistry registry;
    // Far to the right of and above the screen, so both coordinates need correcting.
    registry.Get().Set("Preferences", "FilterDlgPosition", CPoint(5000, -4000));
    CGaussianBlurParams start;
    QRect opened, work;
    RunCommonFilterDialog(doc, start, &main, nullptr, [&](CCommonFilterDialog& dialog) {
        opened = dialog.frameGeometry();
        work = main.screen()->availableGeometry();
        dialog.reject();
    });
    // The whole frame, title bar included, must fit the work area, not just its corner.
    EXPECT_TRUE(work.contains(opened)) << opened.x() << "," << opened.y() << " on " << work.width() << "x" << work.height();
}

TEST_F(FilterDialog, HelpOpensTheApplicationsHelpAtTheFiltersTopic)
{
    HelpRecordingApp app("FilterDialogTest");
    CInvertParams invert;
    CGaussianBlurParams blur;
    // The casts give the list one element type, the shared base class.
    for (const CFilterParams* params : {static_cast<const CFilterParams*>(&invert), static_cast<const CFilterParams*>(&blur)}) {
        RunCommonFilterDialog(doc, *params, &main, nullptr, [](CCommonFilterDialog& dialog) {
            EXPECT_EQ(dialog.GetHelpButton()->toolTip(), "Help");
            EXPECT_TRUE(dialog.GetHelpButton()->isVisible());
            dialog.GetHelpButton()->click();
            dialog.reject();
        });
    }
    const std::vector<std::pair<DWORD_PTR, UINT>> expected{{238, 1u}, {211, 1u}}; // Negative Image, Gaussian Blur
    // Comparing the whole list also catches a missing, repeated or swapped request.
    EXPECT_EQ(app.requests, expected);
}

TEST_F(FilterDialog, ZoomAndPanSelectTheirToolsShowPressedAndTheEarlierToolComesBack)
{
    CToolManager& tools = CToolManager::Instance();
    // A tool the dialog does not select itself, so finding it again at the end proves that it was
    // given back.
    tools.SelectTool(ID_TOOL_PAINTBRUSH);
    CGaussianBlurParams start;
    RunCommonFilterDialog(doc, start, &main, nullptr, [&](CCommonFilterDialog& dialog) {
        EXPECT_EQ(tools.GetCurrentToolId(), int(ID_TOOL_ZOOM)) << "the Zoom Tool while open";
        EXPECT_FALSE(tools.GetSpacePans()) << "Space does not pan while open";
        EXPECT_TRUE(dialog.GetZoomButton()->IsPressed());
        // From here each click must move both the current tool and the pressed look, so that one
        // button at most appears pressed.
        dialog.GetPanButton()->click();
        EXPECT_EQ(tools.GetCurrentToolId(), int(ID_TOOL_PAN));
        EXPECT_TRUE(dialog.GetPanButton()->IsPressed());
        EXPECT_FALSE(dialog.GetZoomButton()->IsPressed());
        dialog.GetZoomButton()->click();
        EXPECT_EQ(tools.GetCurrentToolId(), int(ID_TOOL_ZOOM));
        EXPECT_EQ(dialog.GetPanButton()->toolTip(), "Pan Tool");
        dialog.accept();
    });
    EXPECT_EQ(tools.GetCurrentToolId(), int(ID_TOOL_PAINTBRUSH));
    EXPECT_TRUE(tools.GetSpacePans());
}

TEST_F(FilterDialog, WhileOpenTheMainWindowTakesNoInputButTheDocumentViewDoes)
{
    // Counts the presses that get through; an event swallowed by the filter never reaches
    // mousePressEvent.
    struct CountingView : QWidget {
        using QWidget::QWidget;
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    };
    // Both views are children of the main window, which deletes them, and they do not overlap.
    auto* view = new CountingView(&main);
    view->setGeometry(0, 0, 300, 300);
    auto* other = new CountingView(&main);
    other->setGeometry(400, 0, 100, 100);
    main.show();
    CGaussianBlurParams start;
    RunCommonFilterDialog(doc, start, &main, view, [&](CCommonFilterDialog& dialog) {
        // QTest delivers the click before returning, so both counts are settled before the dialog
        // is rejected.
        QTest::mouseClick(view, Qt::LeftButton);
        QTest::mouseClick(other, Qt::LeftButton);
        WaitForRenders(dialog);
        dialog.reject();
    });
    EXPECT_EQ(view->presses, 1);
    EXPECT_EQ(other->presses, 0);
    // The same click that was held back before now has to arrive, which shows that the event
    // filter is gone.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(other->presses, 1) << "input flows again once the dialog is closed";
}

// One kind of each effect family: the preview draws into the layer and OK hands over a render
// equal to the kind's own Apply over the selection.
TEST_F(FilterDialog, OneKindOfEachEffectFamilyPreviewsAndOkEqualsItsApply)
{
    // Each kind must change the test picture with the values given here, or the check that a
    // preview was drawn fails.
    CBrightnessContrastParams brightness;
    brightness.m_contrast = 40;
    CAverageBlurParams box;
    box.m_radius = 4;
    CUnsharpMaskParams unsharp;
    unsharp.m_amount = 2;
    CMosaicParams mosaic;
    CTwirlParams twirl;
    twirl.m_angle = 180;
    COilParams oil;
    for (const CFilterParams* params : {static_cast<const CFilterParams*>(&brightness), static_cast<const CFilterParams*>(&box),
                                        static_cast<const CFilterParams*>(&unsharp), static_cast<const CFilterParams*>(&mosaic),
                                        static_cast<const CFilterParams*>(&twirl), static_cast<const CFilterParams*>(&oil)}) {
        // Names the kind in any failure message from this pass of the loop.
        SCOPED_TRACE(::testing::Message() << "type " << params->GetType());
        bool previewed = false;
        const CFilterDialogOutcome outcome = RunCommonFilterDialog(doc, *params, &main, nullptr, [&](CCommonFilterDialog& dialog) {
            WaitForRenders(dialog);
            // Read before accept, because the layer is back to its old pixels once the dialog has
            // closed.
            previewed = !LayerUnchanged();
            dialog.accept();
        });
        EXPECT_TRUE(previewed);
        ASSERT_TRUE(outcome.accepted);
        // Stops the test before a null result is dereferenced in the comparison below.
        ASSERT_TRUE(outcome.result);
        EXPECT_TRUE(SamePixels(*outcome.result, *AppliedOverSelection(*params->CreateFilter())));
        EXPECT_TRUE(LayerUnchanged()) << "the command applies the result";
    }
}
