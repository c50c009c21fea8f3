// Edit > Guides in the running program, offscreen: guides added and removed in the dialog in
// pixels and per cent replace the document's guides at OK as one undo step; Cancel leaves them.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/dialogs/guides/GuidesDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/guides/Guides.h"
#include "src/undo/core/LumivexCmdStack.h"

namespace {

// Plays the user in the guides dialog from a run hook, then checks the document and its undo stack
// after the command returns. The helpers act on controls by message, so the dialog's own handlers
// do the work. Each hook must end its dialog with OK or Cancel. TearDown clears the hook first,
// because it is static and would otherwise outlive the test.
struct GuidesDialogEndToEnd : RunningProgram {
    void TearDown() override
    {
        CDialog::SetRunHook({});
        RunningProgram::TearDown();
    }
    static void Click(CDialog& dialog, UINT id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static void ChooseUnit(CDialog& dialog, int row)
    {
        auto* units = dynamic_cast<CComboBox*>(dialog.GetDlgItem(CGuidesDlg::IDC_UNIT));
        units->SetCurSel(row);
        // The notification is sent by hand, since in Win32 selecting a row from code sends none.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGuidesDlg::IDC_UNIT, CBN_SELCHANGE), LPARAM(units));
    }
    static void Add(CDialog& dialog, const char* value)
    {
        dialog.SetDlgItemText(CGuidesDlg::IDC_VALUE, value);
        Click(dialog, CGuidesDlg::IDC_ADD);
    }
};

} // namespace

TEST_F(GuidesDialogEndToEnd, OkReplacesTheGuidesAsOneStepAndCancelLeavesThem)
{
    Start(QSize(400, 300), qRgb(255, 255, 255));
    CTavrinDoc& doc = *Active();
    doc.GetGuides(true).Positions() = {50, 120};
    ASSERT_TRUE(Enabled(ID_EDIT_GUIDES));
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();

    CDialog::SetRunHook([](CDialog& dialog) {
        // Text that is no number must add nothing: no trace of it appears in the positions
        // expected below.
        Add(dialog, "nonsense");
        ChooseUnit(dialog, 0); // pixels
        auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(CGuidesDlg::IDC_LIST));
        list->SetCurSel(0);
        Click(dialog, CGuidesDlg::IDC_REMOVE); // the guide at 50
        Add(dialog, "200");
        dynamic_cast<CButton*>(dialog.GetDlgItem(CGuidesDlg::IDC_VERTICAL))->SetCheck(BST_UNCHECKED);
        dynamic_cast<CButton*>(dialog.GetDlgItem(CGuidesDlg::IDC_HORIZONTAL))->SetCheck(BST_CHECKED);
        // Setting the checks alone tells the dialog nothing; the click does, so 200 stays vertical
        // and the next value becomes horizontal.
        Click(dialog, CGuidesDlg::IDC_HORIZONTAL);
        ChooseUnit(dialog, 4); // per cent of the 300-pixel height
        Add(dialog, "50");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_EDIT_GUIDES);
    // {50, 120} loses 50 and gains 200; 50 per cent of 300 gives the horizontal 150.
    EXPECT_EQ(doc.GetGuides(true).Positions(), (std::vector<double>{120, 200}));
    EXPECT_EQ(doc.GetGuides(false).Positions(), (std::vector<double>{150}));
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Edit Guides");

    // One undo must restore both directions.
    stack.Undo();
    EXPECT_EQ(doc.GetGuides(true).Positions(), (std::vector<double>{50, 120}));
    EXPECT_TRUE(doc.GetGuides(false).Positions().empty());

    CDialog::SetRunHook([](CDialog& dialog) {
        Add(dialog, "7");
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_EDIT_GUIDES);
    EXPECT_EQ(doc.GetGuides(true).Positions(), (std::vector<double>{50, 120}));
}
