// Blend Options of a filter group, run by its command: changes preview on the layer only
// after the pause (and then by themselves), OK applies them as one step, Cancel gives the
// layer back.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/BlendMode.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/commands/layers/stack/FilterLayerOptionsCmds.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/FilterLayer.h"
#include "src/filterdialogs/blendoptions/FilterBlendOptionsDlg.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// The document is 4 by 4 with one filter layer, whose single group holds one invert filter. The
// source is filled with 0x64, which is 100 in each channel, so the rendered layer reads 255 - 100
// = 155. The tests take that number as the sign of an untouched layer.
struct FilterBlendOptionsTest : ::testing::Test {
    CTavrinDoc doc;
    CFilterLayer* layer = nullptr;

    FilterBlendOptionsTest()
    {
        RegisterFilterBlendOptionsDialog();
        doc.SetSize(CSize(4, 4));
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        auto source = std::make_unique<CLayer>();
        source->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, false);
        source->FillColour(0x646464, 100, nullptr, 7);
        auto made = std::make_unique<CFilterLayer>();
        made->SetSourceBitmap(source->GetBitmap());
        // The raw pointer is taken before the move; the document owns the layer from then on.
        layer = made.get();
        doc.AddLayer(std::move(made), true);
        auto group = std::make_unique<FilterGroup>();
        group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
        layer->AddFilterGroup(std::move(group));
        // The group was added after the source bitmap was set, so the inverted pixels have to be
        // rendered here before a test reads them.
        layer->UpdateFilteredBitmap();
        doc.SetCurrentLayer(layer);
    }
    // The dialog hook is static and would outlive the fixture, so it is cleared for whatever test
    // runs next.
    ~FilterBlendOptionsTest() override { CSetFilterLayerBlendOptionsCmd::SetOptionsDialog(nullptr); }

    // Reads the first byte of the second pixel in row 1. The fill is uniform, so one pixel speaks
    // for the whole layer.
    int Blue() const { return layer->GetBitmap()->GetRow(1)[layer->GetBitmap()->GetBytesPerPixel()]; }
    // Runs the group's blend options as its row does; the step acts inside the dialog.
    int Run(std::function<void(CFilterBlendOptionsDlg&)> step)
    {
        // The cast relies on the command opening no other dialog while the hook is set.
        CDialog::SetRunHook([step](CDialog& dialog) { step(static_cast<CFilterBlendOptionsDlg&>(dialog)); });
        // Item -1 addresses group 0 itself and not the filter inside it.
        Kernel::CPtr<CCmd> command(new CSetFilterLayerBlendOptionsCmd(0, -1, 0, 100));
        command->SetDocument(&doc);
        CmdSession session(&doc);
        const int result = session.Execute(command);
        // The hook is static and holds a copy of the step, which refers to the test's locals, so
        // it must not stay set after the run.
        CDialog::SetRunHook({});
        return result;
    }
};

void TypeOpacity(CFilterBlendOptionsDlg& dialog, const char* text)
{
    // No notification is sent here, unlike in ChooseMode: the dialog has to notice the new text by
    // itself.
    dialog.SetDlgItemText(CFilterBlendOptionsDlg::IDC_OPACITY, text);
}

void ChooseMode(CFilterBlendOptionsDlg& dialog, int mode)
{
    auto* list = dynamic_cast<CBlendModeCb*>(dialog.GetDlgItem(CFilterBlendOptionsDlg::IDC_BLEND_MODE));
    // A failed assertion leaves this helper only; the calling test carries on.
    ASSERT_TRUE(list);
    list->SelectBlendMode(mode);
    // Selecting a row from code is not a user's choice, so the notification that a choice would
    // raise is sent by hand.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CFilterBlendOptionsDlg::IDC_BLEND_MODE, CBN_SELCHANGE), LPARAM(list));
}
} // namespace

TEST_F(FilterBlendOptionsTest, ChangesPreviewOnceAfterThePauseAndOkKeepsThemAsOneStep)
{
    ASSERT_EQ(Blue(), 155);
    const int result = Run([this](CFilterBlendOptionsDlg& dialog) {
        ChooseMode(dialog, BlendMode::Multiply);
        TypeOpacity(dialog, "50");
        EXPECT_TRUE(dialog.IsPreviewPending());
        EXPECT_EQ(Blue(), 155) << "nothing renders before the pause is over";
        // Delivers the timer message directly, so the test need not wait for the pause to pass.
        dialog.SendMessage(WM_TIMER, CFilterBlendOptionsDlg::kPreviewTimer, 0);
        EXPECT_FALSE(dialog.IsPreviewPending());
        const int previewed = Blue();
        EXPECT_NE(previewed, 155);
        TypeOpacity(dialog, "50");
        EXPECT_FALSE(dialog.IsPreviewPending()) << "the same opacity again starts no preview";
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(dialog.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(result, CmdResult::Done);
    EXPECT_EQ(layer->GetFilterItem(0, -1)->GetOpacity(), 50);
    EXPECT_EQ(layer->GetFilterItem(0, -1)->GetBlendMode(), BlendMode::Multiply);
    // Two values were changed and one preview ran, yet there is a single undo step: the preview
    // itself recorded nothing.
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 1);
}

TEST_F(FilterBlendOptionsTest, CancelAfterAPreviewGivesBackThePixelsModeAndOpacity)
{
    const int result = Run([this](CFilterBlendOptionsDlg& dialog) {
        ChooseMode(dialog, BlendMode::Multiply);
        TypeOpacity(dialog, "30");
        // The preview has to run before Cancel, or there would be no changed pixels to give back.
        dialog.SendMessage(WM_TIMER, CFilterBlendOptionsDlg::kPreviewTimer, 0);
        EXPECT_NE(Blue(), 155);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(dialog.GetDlgItem(IDCANCEL)));
    });
    EXPECT_EQ(result, CmdResult::Cancelled);
    EXPECT_EQ(Blue(), 155);
    EXPECT_EQ(layer->GetFilterItem(0, -1)->GetOpacity(), 100);
    EXPECT_EQ(layer->GetFilterItem(0, -1)->GetBlendMode(), BlendMode::Normal);
    // A cancelled run leaves nothing to undo.
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 0);
}

TEST_F(FilterBlendOptionsTest, ThePauseEndsInAPreviewByItself)
{
    // Starts at the unchanged value, so the test also fails if the step never runs.
    int previewed = 155;
    Run([&](CFilterBlendOptionsDlg& dialog) {
        ChooseMode(dialog, BlendMode::Multiply);
        // No timer message is sent here; the event loop runs until the dialog's own timer has
        // fired.
        ProcessEventsUntil([&] { return !dialog.IsPreviewPending(); });
        previewed = Blue();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(dialog.GetDlgItem(IDCANCEL)));
    });
    EXPECT_NE(previewed, 155);
    EXPECT_EQ(Blue(), 155);
}
