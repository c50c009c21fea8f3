// The Macros tab in the running program, offscreen: a macro recorded from a menu command
// plays on the document as one step that undoes.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/panels/macros/MacrosCt.h"
#include "src/panels/macros/MacrosTabDlg.h"
#include "src/panels/macros/MacrosTreeCtrl.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/MacroRecording.h"

#include <QTest>

namespace {

struct MacrosTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(2, 1), qRgb(255, 0, 0)); }
    QRgb Pixel() { return Document().GetLayer(0)->GetPixelAt(CPoint(1, 0)) & 0xFFFFFF; }
};

} // namespace

TEST_F(MacrosTabEndToEnd, ARecordedMacroPlaysOnTheDocumentAsOneStepThatUndoes)
{
    auto& tab = StudioTab<CMacrosTabDlg>(CMacrosCt::kPaneId);
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(1635, "Mine");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CMacrosCt::ID_NEW_CATEGORY);
    ASSERT_GE(tab.GetTree().GetCategory(), 0);
    EXPECT_EQ(tab.GetCategoryCombo().GetWindowText(), "Mine");
    EXPECT_FALSE(Enabled(CMacrosCt::ID_START_RECORDING)) << "no macro selected";
    Command(CMacrosCt::ID_NEW_MACRO);
    QTreeWidgetItem* row = tab.GetTree().topLevelItem(0);
    ASSERT_TRUE(row);
    QTest::mouseClick(tab.GetTree().viewport(), Qt::LeftButton, {}, tab.GetTree().visualItemRect(row).center());
    ASSERT_TRUE(tab.GetSelectedMacro());

    const QRgb before = Pixel();
    Command(CMacrosCt::ID_START_RECORDING);
    ASSERT_TRUE(IsMacroRecording());
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    Command(CMacrosCt::ID_STOP_RECORDING);
    EXPECT_FALSE(IsMacroRecording());
    const QRgb negative = Pixel();
    ASSERT_NE(negative, before);
    ASSERT_EQ(tab.GetSelectedMacro()->GetCommands().size(), 1u);
    EXPECT_EQ(tab.GetTree().topLevelItem(0)->childCount(), 1) << "the tree shows the recorded step";

    Command(ID_EDIT_UNDO);
    ASSERT_EQ(Pixel(), before);
    LumivexCmdStack& stack = *GetCommandStack(&Document());
    const int steps = stack.UndoSize();
    tab.SelectRow(tab.GetSelectedMacro(), nullptr);
    Command(CMacrosCt::ID_PLAY);
    EXPECT_EQ(Pixel(), negative);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Macro 1");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(), before);
}
