// The adjustment dialogs in the running program, offscreen: Levels opened as the Image menu's
// launch opens it (the effect command with the dialog as editor) and the others from their
// Image menu items preview on the document half a second after an edit, OK keeps the result as
// one undo step equal to applying those parameters directly, and Cancel leaves the pixels as
// they were. Levels starts with its white-point picker, which takes a click on the picture;
// without a dialog the black-point picker edits the active curves adjustment layer. The picker
// buttons of Levels and Curves select their pickers, show pressed while they are current, and
// the click on the picture that follows sets the dialog's values.
#include "platform/ui/Wnd.h"
#include "src/app/shell/tests/RunningProgram.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/commands/layers/stack/CreateAdjustmentLayerCmd.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/filterdialogs/base/AdjustmentPickerButtons.h"
#include "src/filterdialogs/curves/CurvesDialog.h"
#include "src/filterdialogs/family/GradientMapDlg.h"
#include "src/dialogs/controls/SplineWnd.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/filterdialogs/family/TableDialogs.h"
#include "src/filterdialogs/hue/AdjustHSVDialog.h"
#include "src/filterdialogs/levels/LevelsDialog.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/gradients/GradientRect.h"
#include "src/view/toolbase/ToolManager.h"

#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace {

struct MenuAdjustment {
    const char* name;
    UINT command;
    // What the user changes in the dialog.
    std::function<void(CDialog&)> edit;
    // The parameters that change gives, to apply directly.
    std::function<std::unique_ptr<CFilterParams>()> expected;
};

void TypeInto(CDialog& dialog, UINT id, const char* text) { dialog.SetDlgItemText(id, text); }

// Red to blue, as the gradient dialog hands it to the swatch that opened it.
struct RedToBlueEditor : IGradientEditor {
    Kernel::CGradientSolid gradient{0xFF0000FF, 0xFFFF0000};
    const Kernel::CGradient* GetGradient() const override { return &gradient; }
};

// Clicks the swatch; the gradient dialog's stand-in hands over red to blue.
void PickRedToBlue(CGradientRect& swatch)
{
    static const RedToBlueEditor editor;
    CGradientRect::DialogRunner program = CGradientRect::SetDialogRunner([](CGradientRect& opened) {
        opened.SetEditor(&editor);
        opened.SendMessage(WM_GRADIENT_CHANGED, 0, 0);
    });
    QTest::mouseClick(&swatch, Qt::LeftButton);
    CGradientRect::SetDialogRunner(std::move(program));
}

const std::vector<MenuAdjustment>& MenuAdjustments()
{
    static const std::vector<MenuAdjustment> cases = {
        {"Hue/Saturation/Lightness", ID_IMAGE_ADJUST_HUESATURATION,
         [](CDialog& dialog) { TypeInto(dialog, CAdjustHSVDialog::IDC_HUE_EDIT, "90"); },
         [] {
             auto params = std::make_unique<CHSLParams>();
             params->m_hue[0] = 90;
             return params;
         }},
        {"Channel Mixer", ID_IMAGE_ADJUST_CHANNEL_MIXER,
         [](CDialog& dialog) {
             TypeInto(dialog, 2238, "60");
             TypeInto(dialog, CChannelMixerDialog::IDC_CONSTANT_EDIT, "20");
         },
         [] {
             auto params = std::make_unique<CChannelMixerParams>();
             params->m_values[0][1] = 60;
             params->m_values[0][3] = 20;
             return params;
         }},
        {"Gradient Map", ID_IMAGE_ADJUST_GRADIENT_MAP,
         [](CDialog& dialog) { PickRedToBlue(*dynamic_cast<CGradientMapDialog&>(dialog).GetSwatch()); },
         [] {
             auto params = std::make_unique<CGradientMapParams>();
             const RedToBlueEditor editor;
             params->SetGradient(editor.GetGradient());
             return params;
         }},
    };
    return cases;
}

struct AdjustmentDialogs : RunningProgram {
    // How long a test waits for the preview that follows an edit after half a second: far
    // longer than that, for slow builds and loaded machines; a shown preview ends it early.
    static constexpr int kPreviewWaitMs = 20000;
    CTavrinDoc* doc = nullptr;
    void SetUp() override
    {
        Start(QSize(8, 6), qRgb(40, 120, 200));
        doc = app.GetDocumentWindows()->GetActiveDocument();
        ASSERT_TRUE(doc);
    }
    void TearDown() override
    {
        CDialog::SetRunHook({});
        RunningProgram::TearDown();
    }
    DWORD Pixel() const { return doc->GetActiveLayer()->GetPixelAt(CPoint(3, 2)); }
    int Steps() const { return GetCommandStack(doc)->UndoSize(); }
    // A left click on the middle of a pixel of the picture in its view.
    void ClickPicture(CPoint docPoint)
    {
        CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
        const CPoint at = view.DocToView(docPoint);
        const QPointF p(at.x + 0.5, at.y + 0.5);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, p, view.mapToGlobal(p), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &event);
        }
    }
    // Opens Levels over the document; the hook types an input black of 50, waits for the
    // preview and closes with the button given. Answers the input black the document showed
    // at once and after the wait.
    std::pair<int, int> RunLevels(int closeWith)
    {
        std::pair<int, int> shown{-1, -1};
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto showing = [this] {
                const auto* preview = dynamic_cast<CAdjustmentLayer*>(doc->GetTempLayer());
                const auto* params = preview ? dynamic_cast<const CLevelsParams*>(preview->GetParams()) : nullptr;
                return params && !params->IsMuted() ? params->m_inputBlack[0] : -1;
            };
            dialog.SetDlgItemText(CLevelsDialog::IDC_INPUT_BLACK, "50");
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CLevelsDialog::IDC_INPUT_BLACK, EN_VALUECHANGED),
                       LPARAM(dialog.GetDlgItem(CLevelsDialog::IDC_INPUT_BLACK)));
            shown.first = showing();
            (void)QTest::qWaitFor([&] { return showing() == 50; }, kPreviewWaitMs);
            shown.second = showing();
            dialog.SendMessage(WM_COMMAND, WPARAM(closeWith), 0);
        });
        auto* command = new CEffectFilterCmd(std::make_unique<CLevelsParams>(FilterType::Levels));
        RunOnActiveDocument(command);
        return shown;
    }
    // Makes the change, waits for the preview and closes with the button given; answers
    // whether the document then rendered the dialog's parameters.
    bool Run(const MenuAdjustment& adjustment, int closeWith)
    {
        bool previewed = false;
        CDialog::SetRunHook([&](CDialog& dialog) {
            adjustment.edit(dialog);
            const auto shows = [&] {
                const auto* preview = dynamic_cast<CAdjustmentLayer*>(doc->GetTempLayer());
                const auto* shown = preview ? preview->GetParams() : nullptr;
                return shown && !shown->IsMuted() && shown->IsEqual(*adjustment.expected());
            };
            previewed = QTest::qWaitFor(shows, kPreviewWaitMs);
            dialog.SendMessage(WM_COMMAND, WPARAM(closeWith), 0);
        });
        Command(adjustment.command);
        return previewed;
    }
};

} // namespace

TEST_F(AdjustmentDialogs, LevelsPreviewsAfterHalfASecondAndOkAppliesThemAsOneUndoStep)
{
    const int toolBefore = CToolManager::Instance().GetCurrentToolId();
    const DWORD original = Pixel();
    const int stepsBefore = Steps();
    const auto shown = RunLevels(IDOK);
    EXPECT_EQ(shown.first, 0);
    EXPECT_EQ(shown.second, 50);
    EXPECT_EQ(doc->GetTempLayer(), nullptr);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), toolBefore);
    const DWORD adjusted = Pixel();
    EXPECT_NE(adjusted, original);
    EXPECT_EQ(Steps(), stepsBefore + 1);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(), original);
    auto levels = std::make_unique<CLevelsParams>(FilterType::Levels);
    levels->SetInput1(0, 50);
    auto* direct = new CEffectFilterCmd(std::move(levels));
    direct->SetInteractive(false);
    RunOnActiveDocument(direct);
    EXPECT_EQ(Pixel(), adjusted);
}

TEST_F(AdjustmentDialogs, CancelAfterAPreviewLeavesThePixelsAsTheyWere)
{
    const int toolBefore = CToolManager::Instance().GetCurrentToolId();
    const DWORD original = Pixel();
    const int stepsBefore = Steps();
    EXPECT_EQ(RunLevels(IDCANCEL).second, 50);
    EXPECT_EQ(Pixel(), original);
    EXPECT_EQ(Steps(), stepsBefore);
    EXPECT_EQ(doc->GetTempLayer(), nullptr);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), toolBefore);
}

TEST_F(AdjustmentDialogs, MenuDialogsKeepThePreviewAsOneUndoStepEqualToApplyingItDirectly)
{
    for (const MenuAdjustment& adjustment : MenuAdjustments()) {
        const DWORD original = Pixel();
        const int stepsBefore = Steps();
        EXPECT_TRUE(Run(adjustment, IDOK)) << adjustment.name;
        EXPECT_EQ(doc->GetTempLayer(), nullptr) << adjustment.name;
        const DWORD adjusted = Pixel();
        EXPECT_NE(adjusted, original) << adjustment.name;
        EXPECT_EQ(Steps(), stepsBefore + 1) << adjustment.name;

        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Pixel(), original) << adjustment.name;
        auto* direct = new CEffectFilterCmd(adjustment.expected());
        direct->SetInteractive(false);
        RunOnActiveDocument(direct);
        EXPECT_EQ(Pixel(), adjusted) << adjustment.name;
        Command(ID_EDIT_UNDO);
    }
}

TEST_F(AdjustmentDialogs, MenuDialogsCancelledLeaveThePixelsAsTheyWere)
{
    for (const MenuAdjustment& adjustment : MenuAdjustments()) {
        const DWORD original = Pixel();
        const int stepsBefore = Steps();
        EXPECT_TRUE(Run(adjustment, IDCANCEL)) << adjustment.name;
        EXPECT_EQ(Pixel(), original) << adjustment.name;
        EXPECT_EQ(Steps(), stepsBefore) << adjustment.name;
    }
}

TEST_F(AdjustmentDialogs, LevelsTakesItsWhitePointFromAClickOnThePicture)
{
    const DWORD original = Pixel();
    const int stepsBefore = Steps();
    int toolInDialog = 0;
    CDialog::SetRunHook([&](CDialog& dialog) {
        toolInDialog = CToolManager::Instance().GetCurrentToolId();
        ClickPicture(CPoint(3, 2));
        dialog.SendMessage(WM_COMMAND, WPARAM(IDOK), 0);
    });
    Command(ID_IMAGE_ADJUST_LEVELS);
    EXPECT_EQ(toolInDialog, int(ID_TOOL_WHITE_POINT));
    EXPECT_EQ(Pixel(), 0xFFFFFFFFu) << "the picked colour is the white point of each channel";
    EXPECT_EQ(Steps(), stepsBefore + 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(), original);
}

TEST_F(AdjustmentDialogs, TheBlackPointPickerWithoutADialogSetsTheCurvesLayersBlackPointAsOneStep)
{
    RunOnActiveDocument(new CCreateAdjustmentLayerCmd(std::make_unique<CCurvesParams>(), false));
    ASSERT_TRUE(doc->GetActiveLayer()->IsAdjustmentLayer());
    const auto shown = [this] { return CDocumentFlattener(doc).SampleMergedColour(CPoint(3, 2), 1); };
    const DWORD original = shown();
    const int stepsBefore = Steps();
    CToolManager::Instance().SelectTool(int(ID_TOOL_BLACK_POINT));
    ClickPicture(CPoint(3, 2));
    EXPECT_EQ(shown(), 0xFF000000u) << "each channel's value became its black point";
    EXPECT_EQ(Steps(), stepsBefore + 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(shown(), original);
}

TEST_F(AdjustmentDialogs, PickerButtonsSelectTheirPickerWhoseClickSetsThePoint)
{
    using B = CAdjustmentPickerButtons;
    const struct {
        const char* name;
        UINT command, button, tool;
        DWORD pixel; // after OK: the picked colour became that point of each channel
    } cases[] = {
        {"Levels black", ID_IMAGE_ADJUST_LEVELS, B::IDC_BLACK_POINT, ID_TOOL_BLACK_POINT, 0xFF000000},
        {"Levels white", ID_IMAGE_ADJUST_LEVELS, B::IDC_WHITE_POINT, ID_TOOL_WHITE_POINT, 0xFFFFFFFF},
        {"Curves black", ID_IMAGE_ADJUST_CURVES, B::IDC_BLACK_POINT, ID_TOOL_BLACK_POINT, 0xFF000000},
        {"Curves white", ID_IMAGE_ADJUST_CURVES, B::IDC_WHITE_POINT, ID_TOOL_WHITE_POINT, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD original = Pixel();
        const int stepsBefore = Steps();
        bool pressed = false, othersUp = true;
        int tool = 0;
        CDialog::SetRunHook([&](CDialog& dialog) {
            // The black point first, so that the white point's button is a change too.
            CToolManager::Instance().SelectTool(int(ID_TOOL_PAN));
            QTest::mouseClick(dialog.GetDlgItem(c.button)->GetWidget(), Qt::LeftButton);
            tool = CToolManager::Instance().GetCurrentToolId();
            pressed = dynamic_cast<FlexiDlgButton&>(*dialog.GetDlgItem(c.button)).IsPressed();
            for (UINT other : {B::IDC_BLACK_POINT, B::IDC_WHITE_POINT})
                if (other != c.button) othersUp = !dynamic_cast<FlexiDlgButton&>(*dialog.GetDlgItem(other)).IsPressed();
            ClickPicture(CPoint(3, 2));
            dialog.SendMessage(WM_COMMAND, WPARAM(IDOK), 0);
        });
        Command(c.command);
        CDialog::SetRunHook({});
        EXPECT_EQ(tool, int(c.tool));
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(othersUp);
        EXPECT_EQ(Pixel(), c.pixel);
        EXPECT_EQ(Steps(), stepsBefore + 1);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Pixel(), original);
    }
}

TEST_F(AdjustmentDialogs, TheCurvesAddPointButtonPutsAKnotOnTheShownChannelAtThePickedValue)
{
    std::vector<double> knots;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto& curves = dynamic_cast<CCurvesDialog&>(dialog);
        auto& channel = dynamic_cast<CComboBox&>(*curves.GetDlgItem(CCurvesDialog::IDC_CHANNEL));
        channel.SetCurSel(1); // red
        curves.SendMessage(WM_COMMAND, MAKEWPARAM(CCurvesDialog::IDC_CHANNEL, CBN_SELCHANGE), LPARAM(&channel));
        QTest::mouseClick(curves.GetDlgItem(CAdjustmentPickerButtons::IDC_CURVE_POINT)->GetWidget(), Qt::LeftButton);
        ClickPicture(CPoint(3, 2));
        for (const auto& knot : curves.GetEditor()->Editor().Curves().at(0).spline.GetKnots()) knots.push_back(knot.x);
        dialog.SendMessage(WM_COMMAND, WPARAM(IDCANCEL), 0);
    });
    Command(ID_IMAGE_ADJUST_CURVES);
    EXPECT_EQ(knots, (std::vector<double>{0.0, 40 / 255.0, 1.0})) << "the red of (40, 120, 200)";
}
