// The effect panels that bind a canvas tool, in the running program offscreen: the effect is
// chosen from its menu, set up in its panel and with its tool through the document view, and
// OK changes the picture as one undo step.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/common/CommonFilterDialog.h"
#include "src/filterdialogs/focus/DepthOfFieldDlg.h"
#include "src/filterdialogs/lighting/LightingDialog.h"
#include "src/filterdialogs/panels/TablePanel.h"
#include "src/filterdialogs/replacecolour/ReplaceColourDialog.h"
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/toolbase/ToolManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Runs effects from their menu commands, with the test acting as the user inside the open dialog.
// A hook is installed first; the command then opens the dialog and calls it, and the hook reads
// the panel, sends mouse events to the document view and accepts. When the command returns, the
// test checks the pixels and the values the hook stored in local variables. Most of the tests use
// the filter dialog's hook, while the replace colour test uses the general dialog hook. Hooks are
// program-wide state and are reset after each test.
struct EffectPanelsEndToEnd : RunningProgram {
    CTavrinView* view = nullptr;

    void SetUp() override
    {
        Start(QSize(200, 100), qRgb(40, 40, 40));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        // At 1:1 one document pixel is one view pixel, so the points the tests send are not
        // rounded by the zoom.
        view->SetZoom(1, 1);
        installedEditors = GetEffectFilterHooks();
    }
    void TearDown() override
    {
        // The hooks refer to the fixture and its view, so they go before the program is taken
        // down.
        GetEffectFilterHooks() = installedEditors;
        CDialog::SetRunHook({});
        RunningProgram::TearDown();
    }
    // The program's editors, put back after each test.
    EffectFilterHooks installedEditors;
    // The real filter dialog over the view; the test drives it once its loop runs.
    void DriveFilterDialog(const std::function<void(CCommonFilterDialog&)>& drive)
    {
        // The driver is copied into the hook, which outlives this call. The driver itself may
        // refer to a test's local variables, so the command has to run within that test.
        GetEffectFilterHooks().filterDialog = [this, drive](CTavrinDoc& document, const CFilterParams& params) {
            CFilterDialogOutcome outcome = RunCommonFilterDialog(document, params, app.m_pMainWnd->GetWidget(), view, drive);
            return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
        };
    }
    // Moves to the point before pressing there, the order in which a real mouse reaches the tool.
    void Click(CPoint docPoint)
    {
        SendViewMouse(*view, QEvent::MouseMove, docPoint);
        SendViewMouse(*view, QEvent::MouseButtonPress, docPoint);
        SendViewMouse(*view, QEvent::MouseButtonRelease, docPoint);
    }
    static void Finish(CCommonFilterDialog& dialog)
    {
        // Waits until the session has no worker left before accepting, so the outcome does not
        // depend on how far background work has got.
        ProcessEventsUntil([&] { return dialog.GetSession().GetWorkerCount() == 0; });
        dialog.accept();
    }
    // Reads from the active document's active layer at the time of the call, so the same point can
    // be compared before the effect, after it and after the undo.
    DWORD Pixel(CPoint at) const { return Active()->GetActiveLayer()->GetPixelAt(at); }
};

} // namespace

TEST_F(EffectPanelsEndToEnd, DepthOfFieldFocusRingDraggedInTheViewKeepsItsInsideSharpAndBlursOutside)
{
    // Stripes two pixels wide, which a blur greys.
    LockedBitmap* bitmap = Active()->GetActiveLayer()->GetBitmap();
    // Columns 0 and 1 get 20, columns 2 and 3 get 230, and so on. The three colour bytes are equal
    // and alpha is left alone.
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x)
            for (int c = 0; c < 3; ++c) bitmap->GetRow(y)[x * 4 + c] = (x / 2) % 2 ? 230 : 20;
    // Saves three distances from the centre (100, 50): 0, then 62, which lies outside the first
    // ring of 50 but inside the dragged one, and about 109, well beyond both.
    const DWORD centre = Pixel(CPoint(100, 50)), inside = Pixel(CPoint(162, 50)), corner = Pixel(CPoint(2, 2));
    double axisA = 0;
    DriveFilterDialog([&](CCommonFilterDialog& dialog) {
        auto* panel = dynamic_cast<CDepthOfFieldDlg*>(dialog.GetFilterPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_DEPTH_OF_FIELD));
        // The radial focus starts as a ring of 50 pixels about the centre: drag it out to about
        // 70, down and right, away from the handle at A.
        SendViewMouse(*view, QEvent::MouseMove, CPoint(135, 85));
        // The press is 35 right and 35 down from the centre, a distance of about 49.5, which is
        // close enough to the ring of 50 to take hold of it.
        SendViewMouse(*view, QEvent::MouseButtonPress, CPoint(135, 85));
        SendViewMouse(*view, QEvent::MouseMove, CPoint(140, 90));
        SendViewMouse(*view, QEvent::MouseMove, CPoint(149, 99));
        SendViewMouse(*view, QEvent::MouseButtonRelease, CPoint(149, 99));
        // Copied out here, while the panel is open; the check follows after the command has
        // returned.
        axisA = dynamic_cast<const CDepthOfFieldParams&>(*panel->GetParams()).m_axisAX;
        Finish(dialog);
    });
    Command(ID_DEPTH_OF_FIELD);
    // The release point is 49 right and 49 down, so the radius is about 69.3 and A is (100 + 69.3)
    // / 200, about 0.846 of the width. The tight tolerance shows that the ring goes to the pointer
    // itself, without keeping the half pixel between press and ring.
    EXPECT_NEAR(axisA, (100 + std::hypot(49, 49)) / 200, 1e-9) << "A lies right of the centre at the ring's radius";
    EXPECT_EQ(Pixel(CPoint(100, 50)), centre) << "the focus stays sharp";
    EXPECT_NE(Pixel(CPoint(2, 2)), corner) << "beyond the ring the stripes blur";
    EXPECT_NE(Pixel(CPoint(162, 50)), inside) << "inside the ring the blur grows towards it";
    EXPECT_EQ(GetCommandStack(Active())->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(CPoint(2, 2)), corner);
    EXPECT_NE(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_DEPTH_OF_FIELD)) << "the earlier tool is back";
}

TEST_F(EffectPanelsEndToEnd, LightingEffectsLightAddedByAClickInTheViewLightsTheLayerOnOk)
{
    const DWORD before = Pixel(CPoint(20, 20));
    int lights = 0;
    DriveFilterDialog([&](CCommonFilterDialog& dialog) {
        auto* panel = dynamic_cast<CLightingDialog*>(dialog.GetFilterPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_LIGHTING));
        // The button arms the tool, and the click in the view then places the light. The count of
        // 2 is the light the panel opens with and the new one.
        panel->GetAddButton().click();
        Click(CPoint(20, 20));
        lights = dynamic_cast<const CLightingFilterParams&>(*panel->GetParams()).GetLightCount();
        Finish(dialog);
    });
    Command(ID_IMAGE_RENDER_LIGHTINGEFFECTS);
    EXPECT_EQ(lights, 2);
    EXPECT_NE(Pixel(CPoint(20, 20)), before);
    EXPECT_EQ(GetCommandStack(Active())->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(CPoint(20, 20)), before);
}

TEST_F(EffectPanelsEndToEnd, RadialBlurOriginSetByAClickInTheViewIsWhereTheBlurTurns)
{
    // Rings about (50, 20) stay rings when turned about that point.
    LockedBitmap* bitmap = Active()->GetActiveLayer()->GetBitmap();
    // The grey is x * 5 + y * 3 cut to a byte: (50, 20) gives 310, stored as 54, and (150, 80)
    // gives 990, stored as 222.
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x)
            for (int c = 0; c < 3; ++c) bitmap->GetRow(y)[x * 4 + c] = BYTE(x * 5 + y * 3);
    const DWORD atOrigin = Pixel(CPoint(50, 20)), away = Pixel(CPoint(150, 80));
    std::pair<double, double> origin;
    DriveFilterDialog([&](CCommonFilterDialog& dialog) {
        auto* panel = dynamic_cast<CTablePanel*>(dialog.GetFilterPanel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_RADIAL_BLUR_ORIGIN));
        // The origin button is already pressed when the panel opens, so the click in the view
        // needs no step before it.
        EXPECT_TRUE(panel->GetOriginButton().IsPressed());
        Click(CPoint(50, 20));
        const auto& params = dynamic_cast<const CRadialBlurParams&>(*panel->GetParams());
        origin = {params.m_originX, params.m_originY};
        Finish(dialog);
    });
    Command(ID_RADIAL_BLUR);
    // The origin is kept as a fraction of the picture's size: 50 / 200 is 0.25 and 20 / 100 is
    // 0.2.
    EXPECT_DOUBLE_EQ(origin.first, 0.25);
    EXPECT_DOUBLE_EQ(origin.second, 0.2);
    EXPECT_EQ(Pixel(CPoint(50, 20)), atOrigin) << "the origin does not move";
    EXPECT_NE(Pixel(CPoint(150, 80)), away);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(CPoint(150, 80)), away);
}

TEST_F(EffectPanelsEndToEnd, ReplaceColourPickedOnTheCanvasShowsInItsViewAndOkReplacesIt)
{
    // The left half keeps its grey; the right half is red.
    LockedBitmap* bitmap = Active()->GetActiveLayer()->GetBitmap();
    // Starts at column 100, half of the width. The bytes are in blue, green, red order, so 220 in
    // the third one is red.
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 100; x < bitmap->Width(); ++x) {
            BYTE* p = bitmap->GetRow(y) + x * 4;
            p[0] = 0, p[1] = 0, p[2] = 220;
        }
    const DWORD grey = Pixel(CPoint(20, 20)), red = Pixel(CPoint(150, 20));
    DWORD emptySelection = 0, pickedSelection = 0, unpickedSelection = 0;
    // This dialog is caught by the general dialog hook, not by the one for filter dialogs. A
    // failed assertion in it ends only the hook, not the test.
    CDialog::SetRunHook([&](CDialog& shown) {
        auto* dialog = dynamic_cast<CReplaceColourDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        dynamic_cast<CButton*>(dialog->GetDlgItem(CReplaceColourDialog::IDC_SHOW_SELECTION))->click();
        // Fetches the shown bitmap anew at each call, since a pick changes it, and joins the four
        // bytes with alpha on top: selected reads as 0xFFFFFFFF, unselected as 0xFF000000.
        const auto shownAt = [dialog](CPoint p) {
            const BYTE* pixel = dialog->GetView()->GetShown()->GetRow(p.y) + p.x * 4;
            return DWORD(pixel[0]) | DWORD(pixel[1]) << 8 | DWORD(pixel[2]) << 16 | DWORD(pixel[3]) << 24;
        };
        // Read before the pick, to show that the white found afterwards comes from the click.
        emptySelection = shownAt(CPoint(20, 20));
        dialog->GetPickerButton(0).click();
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_COLOUR_RANGE_PICKER));
        EXPECT_TRUE(dialog->GetPickerButton(0).IsPressed());
        Click(CPoint(20, 20));
        pickedSelection = shownAt(CPoint(20, 20));
        unpickedSelection = shownAt(CPoint(150, 20));
        dialog->SetDlgItemText(CReplaceColourDialog::IDC_LIGHTNESS, "-100");
        // The new lightness starts a preview; OK is sent once it is no longer pending.
        ProcessEventsUntil([dialog] { return !dialog->IsPreviewPending(); });
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_IMAGE_ADJUST_REPLACECOLOUR);
    // The hook refers to local variables of this test, so it is removed as soon as the command
    // returns.
    CDialog::SetRunHook({});
    EXPECT_EQ(emptySelection, 0xFF000000u) << "nothing matches an empty range";
    EXPECT_EQ(pickedSelection, 0xFFFFFFFFu);
    EXPECT_EQ(unpickedSelection, 0xFF000000u);
    // The mask drops alpha, leaving the colour alone to be compared with black.
    EXPECT_EQ(Pixel(CPoint(20, 20)) & 0xFFFFFF, 0u) << "the picked grey darkens to black";
    EXPECT_EQ(Pixel(CPoint(150, 20)), red);
    EXPECT_EQ(GetCommandStack(Active())->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(CPoint(20, 20)), grey);
}
