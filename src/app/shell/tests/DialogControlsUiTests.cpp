// The controls of the program's dialogs as a user meets them, offscreen: what the windows draw
// (curves, histograms, sliders, labels) and what typing, clicking and dragging in them gives
// the picture after OK.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/DrawnControls.h"
#include "platform/ui/tests/QtTestApp.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/dialogs/controls/LevelsSlider.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/base/AdjustmentFilterDlg.h"
#include "src/filterdialogs/common/CommonFilterDialog.h"
#include "src/filterdialogs/curves/CurvesDialog.h"
#include "src/filterdialogs/levels/LevelsDialog.h"
#include "src/filterdialogs/panels/TablePanel.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/ChildFrame.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QTest>

#include <functional>

namespace {

// A test stores what it will do in a dialog before it sends the command, because Command() returns
// after the dialog has closed. Filter dialogs are driven through DriveFilterDialog(), the other
// dialogs through CDialog::SetRunHook(). What the dialog showed is copied into locals of the test
// and checked afterwards against the picture and the undo stack.
struct DialogControls : RunningProgram {
    CTavrinDoc* doc = nullptr;
    // Copy of the hook table as it stood after Start(); DriveFilterDialog() overwrites one entry
    // of the global table, and TearDown() puts this copy back.
    EffectFilterHooks installedEditors;

    void SetUp() override
    {
        Start(QSize(64, 48), qRgb(40, 120, 200));
        doc = Active();
        ASSERT_TRUE(doc);
        // Stripes two pixels wide in dark and light, which blurs, twirls and levels change.
        LockedBitmap* bitmap = doc->GetActiveLayer()->GetBitmap();
        // Columns 0 and 1 are dark, 2 and 3 light, and so on. The dark value grows with the row,
        // from 30 to 124 at row 47, so it stays below the light 200. Pixel (20, 20) lies in a dark
        // stripe: 20 / 2 = 10 is even, which gives 30 + 40 = 70.
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x)
                for (int c = 0; c < 3; ++c) bitmap->GetRow(y)[x * 4 + c] = BYTE((x / 2) % 2 ? 200 : 30 + 2 * y);
        installedEditors = GetEffectFilterHooks();
    }
    void TearDown() override
    {
        // The replaced hook captures this fixture and a view, so it has to go before the program
        // is taken down.
        GetEffectFilterHooks() = installedEditors;
        RunningProgram::TearDown();
    }
    // Asks the document for its active layer on each call, so no layer or bitmap pointer is held
    // across a command or an undo.
    DWORD Pixel(CPoint at = CPoint(20, 20)) const { return doc->GetActiveLayer()->GetPixelAt(at); }
    // The real filter dialog over the view, driven once its loop runs.
    void DriveFilterDialog(const std::function<void(CCommonFilterDialog&)>& drive)
    {
        CTavrinView* view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        // The hook outlives this call, so drive is captured by value. The references inside a
        // test's own drive still point at that test's locals, so the command must be sent while
        // those are in scope.
        GetEffectFilterHooks().filterDialog = [this, view, drive](CTavrinDoc& document, const CFilterParams& params) {
            CFilterDialogOutcome outcome = RunCommonFilterDialog(document, params, app.m_pMainWnd->GetWidget(), view, drive);
            return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
        };
    }
    static void Finish(CCommonFilterDialog& dialog)
    {
        // With no worker left, the preview has been rendered when the dialog is accepted. A change
        // whose preview is still waiting to start does not count as a worker; a caller that cares
        // waits for IsPreviewPending() first.
        ProcessEventsUntil([&] { return dialog.GetSession().GetWorkerCount() == 0; });
        dialog.accept();
    }
    // After a command that changed the picture as one step: undoes it and applies the
    // parameters directly; answers whether that gives the same pixels.
    bool SameAsApplying(const CFilterParams& params)
    {
        // Both pixels are read before the undo, which takes away the result they belong to. They
        // are samples, not a comparison of the whole picture.
        const DWORD adjusted = Pixel(), other = Pixel(CPoint(41, 7));
        // The direct run has to start from the same picture as the dialog's command did, otherwise
        // the filter would be applied twice.
        Command(ID_EDIT_UNDO);
        auto* direct = new CEffectFilterCmd(params.Clone());
        direct->SetInteractive(false);
        RunOnActiveDocument(direct);
        const bool same = Pixel() == adjusted && Pixel(CPoint(41, 7)) == other;
        // Takes the direct run back too, so the caller is left with the picture from before its
        // command. Loops that call this rely on it: their next command again starts from the
        // stripes and again makes the first undo step.
        Command(ID_EDIT_UNDO);
        return same;
    }
};

} // namespace

TEST_F(DialogControls, AGaussianBlurRadiusTypedOverTheSelectionIsKeptAndApplied)
{
    const DWORD original = Pixel();
    QString shownWhileTyping;
    double radius = 0;
    std::unique_ptr<CFilterParams> taken;
    DriveFilterDialog([&](CCommonFilterDialog& dialog) {
        auto* panel = dynamic_cast<CTablePanel*>(dialog.GetFilterPanel());
        ASSERT_NE(panel, nullptr);
        CSEEditCtrl& edit = panel->GetPair(0).GetEdit();
        edit.setFocus();
        // Typed characters replace a selection; without it the digits would be added to the radius
        // already in the box.
        edit.selectAll();
        QTest::keyClicks(&edit, "20");
        // Read before any waiting, to catch a box that rewrites its text between the 2 and the 0.
        shownWhileTyping = edit.text();
        radius = dynamic_cast<const CGaussianBlurParams&>(*panel->GetParams()).m_radius;
        // A clone, because the panel's own parameters belong to the dialog, which is gone when the
        // checks run.
        taken = panel->GetParams()->Clone();
        // The preview of a typed value starts with a delay. Until it starts the worker count can
        // be zero, so Finish() alone could accept too early.
        ProcessEventsUntil([&] { return !panel->IsPreviewPending(); });
        Finish(dialog);
    });
    Command(ID_IMAGE_BLUR_GAUSSIANBLUR);
    EXPECT_EQ(shownWhileTyping, "20");
    EXPECT_EQ(radius, 20.0);
    EXPECT_NE(Pixel(), original);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    // An ASSERT inside the drive leaves just the lambda, not the test. This one stops the test
    // when the drive did not get as far as taking the parameters.
    ASSERT_TRUE(taken);
    EXPECT_TRUE(SameAsApplying(*taken));
}

// OK right after a change, before the change's deferred preview has started, applies the new
// value, not the finished preview of the old one: by the OK button and by Enter in the box.
TEST_F(DialogControls, OkRightAfterTypingAppliesTheTypedValueNotTheLastPreview)
{
    for (const bool byEnter : {false, true}) {
        std::unique_ptr<CFilterParams> opened, taken;
        bool pending = false;
        DriveFilterDialog([&](CCommonFilterDialog& dialog) {
            auto* panel = dynamic_cast<CTablePanel*>(dialog.GetFilterPanel());
            ASSERT_NE(panel, nullptr);
            // The opening preview finishes: OK has a finished render of the old radius at hand.
            ProcessEventsUntil([&] { return dialog.GetSession().GetWorkerCount() == 0; });
            opened = panel->GetParams()->Clone();
            CSEEditCtrl& edit = panel->GetPair(0).GetEdit();
            edit.setFocus();
            edit.selectAll();
            QTest::keyClicks(&edit, "20");
            // The opening preview has already finished, so a pending preview here can come only
            // from the typed digits. It is read at once, before the delay can run out.
            pending = panel->IsPreviewPending();
            // Taken before the key or click below, since either one closes the dialog.
            taken = panel->GetParams()->Clone();
            // Finish() is left out on purpose: it waits for workers, and this case is about OK
            // arriving before the new render exists.
            if (byEnter) QTest::keyClick(&edit, Qt::Key_Return);
            else QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        Command(ID_IMAGE_BLUR_GAUSSIANBLUR);
        ASSERT_TRUE(opened && taken) << byEnter;
        // This is the precondition of the whole case. Had the preview already started, OK would
        // not have been pressed in the gap the test is about.
        EXPECT_TRUE(pending) << byEnter << ": the typed radius waited for its preview";
        EXPECT_EQ(dynamic_cast<const CGaussianBlurParams&>(*taken).m_radius, 20.0) << byEnter;
        // Guards against an opening radius that is already 20, with which old and new results
        // could not be told apart.
        EXPECT_FALSE(taken->IsEqual(*opened)) << byEnter;
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1) << byEnter;
        EXPECT_TRUE(SameAsApplying(*taken)) << byEnter << ": the picture is blurred by the typed radius";
    }
}

TEST_F(DialogControls, FilterPanelsDrawTheirSlidersAndAClickOnOneChangesTheValueApplied)
{
    const struct {
        const char* name;
        UINT command;
    } filters[] = {{"Gaussian Blur", ID_IMAGE_BLUR_GAUSSIANBLUR},
                   {"Unsharp Mask", ID_UNSHAP_MASK},
                   {"Add Noise", ID_IMAGE_NOISE_ADD},
                   {"Twirl", ID_IMAGE_DISTORT_TWIRL}};
    for (const auto& filter : filters) {
        const DWORD original = Pixel();
        std::unique_ptr<CFilterParams> before, taken;
        bool visible = false;
        int colours = 0;
        DriveFilterDialog([&](CCommonFilterDialog& dialog) {
            auto* panel = dynamic_cast<CTablePanel*>(dialog.GetFilterPanel());
            ASSERT_NE(panel, nullptr);
            CSliderCtrlEx& slider = panel->GetPair(0).GetSlider();
            visible = slider.isVisible();
            colours = ColoursDrawn(slider);
            before = panel->GetParams()->Clone();
            // Three quarters along the track and halfway down: on a slider 200 wide and 20 high
            // that is the point (150, 10).
            QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(slider.width() * 3 / 4, slider.height() / 2));
            // The slider reports its move as a posted message.
            ProcessEventsUntil([&] { return !panel->GetParams()->IsEqual(*before); });
            taken = panel->GetParams()->Clone();
            Finish(dialog);
        });
        Command(filter.command);
        EXPECT_TRUE(visible) << filter.name;
        EXPECT_GT(colours, 2) << filter.name << ": a track and a thumb are drawn";
        ASSERT_TRUE(before && taken) << filter.name;
        EXPECT_FALSE(taken->IsEqual(*before)) << filter.name << ": the click moved the value";
        EXPECT_NE(Pixel(), original) << filter.name;
        // Each filter has to start from the same stripes, and the undo is checked on the way.
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Pixel(), original) << filter.name;
    }
}

TEST_F(DialogControls, CurvesDrawsItsCurveAndADragThroughTheEditorBendsItAndThePicture)
{
    const DWORD original = Pixel();
    std::unique_ptr<CFilterParams> taken;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto& curves = dynamic_cast<CCurvesDialog&>(dialog);
        CSplineWnd& editor = *curves.GetEditor();
        ASSERT_TRUE(editor.isVisible());
        const int middle = editor.width() / 2;
        // Rows count downwards from the top of the editor, so a curve bent up has a smaller row in
        // the middle than before.
        const int rowBefore = editor.Editor().Curves().at(0).PositionAt(middle);
        for (const int column : {editor.width() / 4, middle, editor.width() * 3 / 4}) EXPECT_TRUE(CurveDrawnAt(editor, column)) << column;
        BendCurveUp(editor);
        // The middle must rise by more than an eighth of the editor's height, for example more
        // than 32 rows in an editor 256 high, so a rounding difference does not pass as a bend.
        EXPECT_LT(editor.Editor().Curves().at(0).PositionAt(middle), rowBefore - editor.height() / 8);
        EXPECT_TRUE(CurveDrawnAt(editor, middle)) << "drawn where it went";
        taken = curves.GetParams()->Clone();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_IMAGE_ADJUST_CURVES);
    ASSERT_TRUE(taken);
    // Default parameters stand for the unbent curve, so equality here would mean the drag never
    // reached the dialog's parameters.
    EXPECT_FALSE(taken->IsEqual(CCurvesParams())) << "the dialog's curve is bent";
    EXPECT_NE(Pixel(), original);
    EXPECT_TRUE(SameAsApplying(*taken));
}

TEST_F(DialogControls, LevelsDrawsItsHistogramAndAClickOnTheInputSliderMovesTheWhitePointApplied)
{
    const DWORD original = Pixel();
    std::unique_ptr<CFilterParams> taken;
    // The starting values fail the checks below, so a dialog that never opened cannot pass.
    int histogramColours = 0, inputWhite = -1;
    CDialog::SetRunHook([&](CDialog& dialog) {
        QWidget* histogram = dialog.GetDlgItem(CLevelsDialog::IDC_HISTOGRAM)->GetWidget();
        auto* slider = dynamic_cast<CLevelsSlider*>(dialog.GetDlgItem(CLevelsDialog::IDC_INPUT_SLIDER));
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(histogram->isVisible());
        EXPECT_TRUE(slider->isVisible());
        histogramColours = ColoursDrawn(*histogram);
        EXPECT_GT(ColoursDrawn(*slider), 2) << "the handles are drawn";
        // Nearest to the white handle: it moves to about three quarters.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, slider->height() / 2));
        // The number is read back from the edit box, so the check covers the way from slider to
        // box. std::stoi throws if the box is empty or holds no number.
        inputWhite = std::stoi(dialog.GetDlgItemText(CLevelsDialog::IDC_INPUT_WHITE));
        taken = dynamic_cast<CAdjustmentFilterDlg&>(dialog).GetParams()->Clone();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_IMAGE_ADJUST_LEVELS);
    EXPECT_GE(histogramColours, 2) << "bars over the background";
    // Three quarters of 255 is about 191. The accepted values, 171 to 214, leave some 20 levels on
    // either side for the slider's margins and handle width.
    EXPECT_GT(inputWhite, 170);
    EXPECT_LT(inputWhite, 215);
    ASSERT_TRUE(taken);
    // The box and the parameters must agree, since the parameters are what the filter gets.
    EXPECT_EQ(dynamic_cast<const CLevelsParams&>(*taken).m_inputWhite[0], inputWhite);
    EXPECT_NE(Pixel(), original);
    EXPECT_TRUE(SameAsApplying(*taken));
}

TEST_F(DialogControls, DialogsDrawTheirLabelsInTheEnabledTextColourWithoutALiteralMarker)
{
    const struct {
        const char* name;
        UINT command;
        int sliders; // custom sliders the template places
    } dialogs[] = {
        {"Levels", ID_IMAGE_ADJUST_LEVELS, 2},
        {"Curves", ID_IMAGE_ADJUST_CURVES, 1},
        {"Hue/Saturation", ID_IMAGE_ADJUST_HUESATURATION, 3},
        {"Brightness/Contrast", ID_IMAGE_ADJUST_BRIGHTNESSCONTRAST, 2},
        {"Colour Balance", ID_IMAGE_ADJUST_COLOURBALANCE, 3},
        {"Image Size", ID_IMAGE_RESIZE, 1},
        {"Canvas Size", ID_IMAGE_CANVASSIZE, 0},
        {"Fill", ID_EDIT_FILL, 0},
        {"Duplicate Layer", ID_LAYER_DUPLICATE, 0},
    };
    for (const auto& entry : dialogs) {
        bool shown = false;
        CDialog::SetRunHook([&](CDialog& dialog) {
            shown = true;
            int labels = 0, sliders = 0;
            for (QWidget* child : dialog.findChildren<QWidget*>()) {
                // Hidden controls are passed over: they draw nothing, so neither their colours nor
                // their number matters.
                if (!child->isVisible()) continue;
                if (dynamic_cast<CSliderCtrl*>(child) || dynamic_cast<CLevelsSlider*>(child)) ++sliders;
                if (auto* combo = qobject_cast<QComboBox*>(child)) {
                    // A grey value of 0 is black and 255 white. Text under 100 is clearly dark,
                    // while the pale grey of disabled text, say 160, fails.
                    EXPECT_LT(qGray(combo->palette().color(QPalette::Text).rgb()), 100) << entry.name;
                }
                auto* label = qobject_cast<QLabel*>(child);
                // Labels without text and labels that show a picture have no letters whose colour
                // could be measured.
                if (!label || label->text().isEmpty() || !label->pixmap().isNull()) continue;
                ++labels;
                // QLabel turns an ampersand into an underlined shortcut letter only when the label
                // has a buddy; without one it draws the ampersand itself.
                EXPECT_TRUE(!label->text().contains('&') || label->buddy())
                    << entry.name << ": \"" << label->text().toStdString() << "\" would draw its marker";
                // The label is rendered and its darkest pixel looked for, because the palette
                // alone does not prove in which colour the letters are drawn.
                const QImage drawn = label->grab().toImage();
                int darkest = 255;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x) darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
                EXPECT_LT(darkest, 100) << entry.name << ": \"" << label->text().toStdString() << "\" is drawn dark";
            }
            EXPECT_GT(labels, 0) << entry.name;
            EXPECT_GE(sliders, entry.sliders) << entry.name;
            // Cancel leaves the picture alone, so every dialog in the list opens over the same
            // document.
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        Command(entry.command);
        // The checks above sit in the hook. If the command opened no dialog they would all be
        // skipped, and only this line would notice.
        EXPECT_TRUE(shown) << entry.name;
    }
    // The hook refers to locals of the loop, so it must not outlive them.
    CDialog::SetRunHook({});
}
