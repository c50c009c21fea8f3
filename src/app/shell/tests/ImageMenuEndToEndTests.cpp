// The Image, Adjust and Effects menus in the running program, offscreen: an effect chosen
// from the menu opens the filter dialog, and OK there changes the picture as one undo step.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/image/duplicate/DuplicateImageCmd.h"
#include "src/commands/image/transform/TransformDialogHooks.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/common/CommonFilterDialog.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

struct ImageMenuEndToEnd : RunningProgram {
    void SetUp() override
    {
        Start(QSize(101, 100), qRgb(200, 40, 40));
        installedTransformDialogs = GetTransformDialogHooks();
        installedDuplicateDialog = CDuplicateImageCmd::OptionsDialog();
    }
    void TearDown() override
    {
        GetEffectFilterHooks() = {};
        GetTransformDialogHooks() = installedTransformDialogs;
        CDuplicateImageCmd::OptionsDialog() = installedDuplicateDialog;
        RunningProgram::TearDown();
    }
    // The program's dialogs, put back after each test.
    TransformDialogHooks installedTransformDialogs;
    std::function<bool(CTavrinDoc&, std::string&, bool&)> installedDuplicateDialog;
};

} // namespace

TEST_F(ImageMenuEndToEnd, SolarizeFromTheEffectsMenuAppliesOnOkAsOneUndoStep)
{
    int shown = 0;
    // The real filter dialog, answered with OK as soon as its loop runs.
    GetEffectFilterHooks().filterDialog = [this, &shown](CTavrinDoc& document, const CFilterParams& params) {
        CFilterDialogOutcome outcome = RunCommonFilterDialog(document, params, app.m_pMainWnd->GetWidget(), nullptr,
                                                             [&shown](CCommonFilterDialog& dialog) {
                                                                 ++shown;
                                                                 dialog.accept();
                                                             });
        return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
    };
    CTavrinDoc* doc = Active();
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_TRUE(layer);
    Command(ID_IMAGE_OTHER_SOLARIZE);
    EXPECT_EQ(shown, 1);
    // Solarize inverts the channels above its threshold: red 200 becomes 55.
    EXPECT_EQ(layer->GetPixelAt(CPoint(4, 3)), 0xFF282837u);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetPixelAt(CPoint(4, 3)), 0xFF2828C8u);
}

TEST_F(ImageMenuEndToEnd, RotateImageClockwiseTurnsTheCanvasAndUndoTurnsItBack)
{
    CTavrinDoc* doc = Active();
    CLayer* layer = doc->GetActiveLayer();
    layer->GetBitmap()->GetRow(0)[2] = 0x10; // the top-left pixel's red
    ASSERT_TRUE(Enabled(ID_ROTATE_IMAGE_90_CW));
    Command(ID_ROTATE_IMAGE_90_CW);
    EXPECT_EQ(doc->GetSize(), CSize(100, 101));
    // A quarter turn clockwise brings the top-left corner to the top-right.
    EXPECT_EQ(layer->GetPixelAt(CPoint(99, 0)), 0xFF282810u);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetSize(), CSize(101, 100));
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), 0xFF282810u);
}

TEST_F(ImageMenuEndToEnd, WhileAnAnimationPlaysTheGeometryEntriesAreDisabledAndTheColourModesNot)
{
    GetTransformDialogHooks().imageSize = [](CImageSizeCmd&) { return false; };
    CDuplicateImageCmd::OptionsDialog() = [](CTavrinDoc&, std::string&, bool&) { return false; };
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(1, 1, 5, 5), 255, 8);
    Active()->SetSelectionRegion(std::move(selection));
    const UINT geometry[] = {ID_IMAGE_RESIZE, ID_IMAGE_CROP, ID_ROTATE_IMAGE_90_CW, ID_IMAGE_FLIPIMAGEHORZ};
    for (const UINT id : geometry) EXPECT_TRUE(Enabled(id)) << id;
    Active()->SetAnimationPlaying(true);
    for (const UINT id : geometry) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_COLOUR_MODE_GREYSCALE_16BPC));
    EXPECT_TRUE(Enabled(ID_DUPLICATE_IMAGE));
    CCmdUI rgb(ID_COLOUR_MODE_RGB_8BPC);
    rgb.DoUpdate(app.m_pMainWnd, true);
    EXPECT_TRUE(rgb.IsEnabled());
    EXPECT_EQ(rgb.GetCheck(), 1);
    Active()->SetAnimationPlaying(false);
}
