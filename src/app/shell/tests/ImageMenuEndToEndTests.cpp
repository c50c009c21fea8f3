// The Image, Adjust and Effects menus in the running program, offscreen: an effect chosen
// from the menu opens the filter dialog, and OK there changes the picture as one undo step.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/dialog/CommonFilterDialog.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

struct ImageMenuEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(10, 6), qRgb(200, 40, 40)); }
    void TearDown() override
    {
        GetEffectFilterHooks() = {};
        RunningProgram::TearDown();
    }
    CTavrinDoc* Active() { return app.GetDocumentWindows()->GetActiveDocument(); }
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
