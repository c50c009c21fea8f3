// The Macros tab in the running program, offscreen: a macro recorded from a menu command
// plays on the document as one step that undoes; macros are named in the options dialog.
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/dialogs/galleries/MacroOptionsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/panels/macros/MacrosCt.h"
#include "src/panels/macros/MacrosTabDlg.h"
#include "src/panels/macros/MacroTreeItems.h"
#include "src/panels/macros/MacrosTreeCtrl.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/MacroRecording.h"

#include <QTest>

namespace {

// Each test starts with a red picture two pixels wide and one high, so reading one pixel is enough
// to tell whether a command changed the document.
struct MacrosTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(2, 1), qRgb(255, 0, 0)); }
    // The mask drops the alpha byte, so results compare as plain colours: opaque red, 0xFFFF0000,
    // reads as 0xFF0000. The document is looked up on each call, so after a second picture is
    // opened this reads that one.
    QRgb Pixel() { return Document().GetLayer(0)->GetPixelAt(CPoint(1, 0)) & 0xFFFFFF; }
    static const auto& Rows(CMacrosTabDlg& tab) { return tab.GetTree().GetModel().GetRoot().GetChildren(); }
    // A category "Mine", named in its dialog; the dialogs after it are accepted as shown.
    void NewCategory()
    {
        // The hook must be set before the command that opens the dialog. It captures nothing and
        // stays set after this method returns, so it also accepts the dialog for a new macro,
        // which therefore keeps the name it offers, "Macro 1".
        CDialog::SetRunHook([](CDialog& dialog) {
            dialog.SetDlgItemText(1635, "Mine");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        Command(CMacrosCt::ID_NEW_CATEGORY);
    }
    // A click on the row's name, as the user selects it.
    static void ClickRow(CMacrosTabDlg& tab, const CLXTreeCtrlItem& row)
    {
        const CPoint centre = row.GetRect().CenterPoint();
        QTest::mouseClick(&tab.GetTree(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    }
};

} // namespace

// Follows one macro from recording to playback. The expected colours are read from the picture
// while recording, so playback is compared with what the command itself did.
TEST_F(MacrosTabEndToEnd, ARecordedMacroPlaysOnTheDocumentAsOneStepThatUndoes)
{
    auto& tab = StudioTab<CMacrosTabDlg>(CMacrosCt::kPaneId);
    NewCategory();
    ASSERT_GE(tab.GetTree().GetCategory(), 0);
    EXPECT_EQ(tab.GetCategoryCombo().GetWindowText(), "Mine");
    EXPECT_FALSE(Enabled(CMacrosCt::ID_START_RECORDING)) << "no macro selected";
    Command(CMacrosCt::ID_NEW_MACRO);
    ASSERT_EQ(Rows(tab).size(), 1u);
    ClickRow(tab, *Rows(tab)[0]);
    ASSERT_TRUE(tab.GetSelectedMacro());

    const QRgb before = Pixel();
    Command(CMacrosCt::ID_START_RECORDING);
    ASSERT_TRUE(IsMacroRecording());
    // The command is recorded and also carried out, which is why the pixel has changed once
    // recording stops: red, 0xFF0000, becomes its negative.
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    Command(CMacrosCt::ID_STOP_RECORDING);
    EXPECT_FALSE(IsMacroRecording());
    const QRgb negative = Pixel();
    ASSERT_NE(negative, before);
    ASSERT_EQ(tab.GetSelectedMacro()->GetCommands().size(), 1u);
    ASSERT_EQ(Rows(tab)[0]->GetChildren().size(), 1u) << "the tree shows the recorded step";
    auto& stepRow = static_cast<CMacroTreeCmdItem&>(*Rows(tab)[0]->GetChildren()[0]);
    EXPECT_EQ(stepRow.GetStep(), tab.GetSelectedStep()) << "the new step is selected";
    EXPECT_EQ(stepRow.GetTextButton()->GetText(), tab.GetSelectedStep()->GetDescription(0));

    // Undo restores the picture but leaves the recorded step in the macro. Without it, playback
    // would invert an inverted picture and end at the starting colour.
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(Pixel(), before);
    LumivexCmdStack& stack = *GetCommandStack(&Document());
    // Counted after the undo, so the later difference comes from the playback alone.
    const int steps = stack.UndoSize();
    // Recording left the new step selected. A null step selects the macro's own row instead.
    tab.SelectRow(tab.GetSelectedMacro(), nullptr);
    Command(CMacrosCt::ID_PLAY);
    EXPECT_EQ(Pixel(), negative);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    // Index 0 is the latest step. It carries the macro's name and not that of the command inside
    // it.
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Macro 1");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(), before);
}

TEST_F(MacrosTabEndToEnd, NewMacroAndMacroOptionsNameTheMacroInTheOptionsDialog)
{
    auto& tab = StudioTab<CMacrosTabDlg>(CMacrosCt::kPaneId);
    std::vector<std::string> seen; // each dialog's title and name
    std::string answer;
    // One hook serves all three dialogs. It captures by reference, so changing answer between
    // commands changes the name typed into the next dialog.
    CDialog::SetRunHook([&](CDialog& dialog) {
        // Control 1635 marks the category dialog, which is answered but not entered in seen.
        if (dialog.GetDlgItem(1635)) {
            dialog.SetDlgItemText(1635, "Mine");
        } else {
            // The name is read before it is overwritten, so seen holds what the dialog offered and
            // not what the test typed.
            seen.push_back(dialog.windowTitle().toStdString() + ": " + dialog.GetDlgItemText(CMacroOptionsDlg::IDC_NAME));
            dialog.SetDlgItemText(CMacroOptionsDlg::IDC_NAME, answer);
        }
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CMacrosCt::ID_NEW_CATEGORY);
    answer = "Darker";
    Command(CMacrosCt::ID_NEW_MACRO);
    ASSERT_EQ(Rows(tab).size(), 1u);
    // Clears the selection, so that the options command can be checked without a macro before the
    // click selects one.
    tab.GetTree().GetModel().SelectItem(nullptr, true);
    EXPECT_FALSE(Enabled(CMacrosCt::ID_MACRO_OPTIONS)) << "no macro selected";
    ClickRow(tab, *Rows(tab)[0]);
    ASSERT_TRUE(tab.GetSelectedMacro());
    EXPECT_EQ(tab.GetSelectedMacro()->GetName(), "Darker");

    answer = "Much darker";
    Command(CMacrosCt::ID_MACRO_OPTIONS);
    const auto& row = static_cast<CMacroTreeItem&>(*Rows(tab)[0]);
    EXPECT_EQ(row.GetMacro()->GetName(), "Much darker");
    EXPECT_EQ(row.GetTextButton()->GetText(), "Much darker");
    // The first dialog offered "Macro 1" and was answered "Darker"; the second offered "Darker",
    // which shows that the first answer was kept.
    EXPECT_EQ(seen, (std::vector<std::string>{"New Macro: Macro 1", "Macro Options: Darker"}));
}

// Two negatives cancel out, so a white picture would stay white if both steps ran. With the second
// switched off, it must turn black.
TEST_F(MacrosTabEndToEnd, AStepSwitchedOffInTheTreeIsSkippedWhenTheMacroPlaysOnAnotherDocument)
{
    auto& tab = StudioTab<CMacrosTabDlg>(CMacrosCt::kPaneId);
    NewCategory();
    Command(CMacrosCt::ID_NEW_MACRO);
    ASSERT_EQ(Rows(tab).size(), 1u);
    ClickRow(tab, *Rows(tab)[0]);
    Command(CMacrosCt::ID_START_RECORDING);
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    Command(CMacrosCt::ID_STOP_RECORDING);
    CMacroItem* macro = tab.GetSelectedMacro();
    ASSERT_EQ(macro->GetCommands().size(), 2u);

    // The macro keeps ownership of the step; this pointer is valid only while the step stays in
    // the macro.
    CCmd* second = macro->GetCommands()[1].get();
    ASSERT_TRUE(tab.SelectRow(macro, second));
    auto& secondRow = static_cast<CMacroTreeCmdItem&>(*Rows(tab)[0]->GetChildren()[1]);
    const CPoint box = secondRow.GetEnableBox()->GetRect().CenterPoint();
    // The click goes to the tree at the centre of the step's box, as a user's would, and must
    // switch off this step only.
    QTest::mouseClick(&tab.GetTree(), Qt::LeftButton, {}, QPoint(box.x, box.y));
    ASSERT_FALSE(second->IsStepEnabled());
    EXPECT_TRUE(macro->GetCommands()[0]->IsStepEnabled());

    ASSERT_NE(OpenWhitePicture(QSize(2, 1), "second.png"), nullptr);
    // Fetched after the second picture is opened, because each document has its own stack and the
    // playback is expected on the new one.
    LumivexCmdStack& stack = *GetCommandStack(&Document());
    const int steps = stack.UndoSize();
    tab.SelectRow(macro, nullptr);
    Command(CMacrosCt::ID_PLAY);
    // White, 0xFFFFFF, inverted once is 0x000000.
    EXPECT_EQ(Pixel(), 0x000000u) << "inverted once";
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixel(), 0xFFFFFFu);
}

TEST_F(MacrosTabEndToEnd, CtrlAndShiftHeldAddTheStringCommandsToTheTreeMenu)
{
    StudioTab<CMacrosTabDlg>(CMacrosCt::kPaneId);
    // The modifiers are passed as an argument, so no key has to be held down. Ctrl alone gives the
    // plain menu.
    const std::vector<MenuItemDef> plain = CMacrosTabDlg::TreeMenuItems(Qt::ControlModifier);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.front().id, CMacrosCt::ID_NEW_MACRO);
    const std::vector<MenuItemDef> both = CMacrosTabDlg::TreeMenuItems(Qt::ControlModifier | Qt::ShiftModifier);
    // The three extra entries are a separator and two commands. They come after the plain ones, so
    // their indexes start at plain.size().
    ASSERT_EQ(both.size(), plain.size() + 3);
    EXPECT_EQ(both[plain.size()].kind, MenuItemDef::Kind::Separator);
    EXPECT_EQ(both[plain.size() + 1].id, ID_IMPORT_STRINGS);
    EXPECT_EQ(both[plain.size() + 1].text, "Import Strings");
    EXPECT_EQ(both[plain.size() + 2].id, ID_EXPORT_STRINGS);
    EXPECT_EQ(both[plain.size() + 2].text, "Export Strings");
    EXPECT_TRUE(Enabled(ID_EXPORT_STRINGS)) << "the main window's routing takes them";
}
