// Image > Rotate and Duplicate in the running program, offscreen: each opens its dialog, and
// OK turns the canvas (one undo step) or opens the copy.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/dialogs/imageoptions/ImageOptionDlgs.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

// Unequal sides, so that a quarter turn shows in the size.
struct ImageOptionsEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(30, 20), qRgb(90, 10, 10)); }
};

} // namespace

TEST_F(ImageOptionsEndToEnd, RotateAQuarterTurnClockwiseAndDuplicateTheImage)
{
    ASSERT_TRUE(Enabled(ID_IMAGE_ROTATE));
    ASSERT_TRUE(Enabled(ID_DUPLICATE_IMAGE));
    CTavrinDoc* doc = Active();
    CDialog::SetRunHook([](CDialog& d) {
        ASSERT_TRUE(dynamic_cast<CRotateDlg*>(&d));
        // The choices being left are unchecked before the new ones are checked, so neither the
        // angle nor the direction reads as two choices at once.
        for (const UINT id : {CRotateDlg::IDC_PRESETS[3], CRotateDlg::IDC_ANTICLOCKWISE})
            dynamic_cast<CButton&>(*d.GetDlgItem(id)).SetCheck(BST_UNCHECKED);
        for (const UINT id : {CRotateDlg::IDC_PRESETS[0], CRotateDlg::IDC_CLOCKWISE})
            dynamic_cast<CButton&>(*d.GetDlgItem(id)).SetCheck(BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_IMAGE_ROTATE);
    EXPECT_EQ(doc->GetSize(), CSize(20, 30));
    // Turns the canvas back, so that the copy made below is expected at 30 by 20 again.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetSize(), CSize(30, 20));
    // Replaces the hook used for the rotate dialog; the next dialog to run must be the one for
    // duplicating.
    CDialog::SetRunHook([](CDialog& d) {
        ASSERT_TRUE(dynamic_cast<CDuplicateOptionsDlg*>(&d));
        // With a single layer there is nothing to merge, so the option has to be greyed.
        EXPECT_FALSE(d.GetDlgItem(CDuplicateOptionsDlg::IDC_MERGED)->GetWidget()->isEnabled()) << "one layer";
        d.SetDlgItemText(CDuplicateOptionsDlg::IDC_NAME, "Twin");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_DUPLICATE_IMAGE);
    // The copy becomes the active document, so asking again must give another pointer than doc.
    CTavrinDoc* copy = Active();
    ASSERT_NE(copy, doc);
    EXPECT_EQ(copy->GetSize(), CSize(30, 20));
    EXPECT_EQ(copy->GetTitle(), "Twin");
}
